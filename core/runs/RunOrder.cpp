// A later entry's events wait until the entries before it are finished; of its progress only the
// latest percentage is worth showing by then. The first failure in list order is the run's: the
// window never hears of an entry after it.
#include "core/runs/RunOrder.h"

#include <utility>

RunOrder::RunOrder(int count, std::deque<RunEvent>& shown)
    : m_shown(shown), m_entries(static_cast<std::size_t>(count)) {}

std::optional<int> RunOrder::Take() {
    if (m_stopped || m_firstFailure || m_next >= static_cast<int>(m_entries.size())) {
        return std::nullopt;
    }
    m_entries[static_cast<std::size_t>(m_next)].state = Entry::State::AtWork;
    const int taken = m_next++;
    Release();
    return taken;
}

void RunOrder::Stop() {
    m_stopped = true;
}

void RunOrder::Progress(int index, std::int32_t percentage) {
    m_entries[static_cast<std::size_t>(index)].percentage = percentage;
    if (index == m_cursor) {
        Release();
    }
}

void RunOrder::Finished(int index) {
    m_entries[static_cast<std::size_t>(index)].state = Entry::State::Finished;
    Release();
}

void RunOrder::Failed(int index, Error error) {
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    entry.state = Entry::State::Failed;
    entry.error = std::move(error);
    if (!m_firstFailure || index < *m_firstFailure) {
        m_firstFailure = index;
    }
    Release();
}

RunOrder::Turn RunOrder::DestroyTurn(int index) const {
    if (m_firstFailure && *m_firstFailure < index) {
        return Turn::Keep;
    }
    return m_cursor == index ? Turn::Destroy : Turn::Wait;
}

void RunOrder::Release() {
    const int count = static_cast<int>(m_entries.size());
    while (m_cursor < count) {
        Entry& entry = m_entries[static_cast<std::size_t>(m_cursor)];
        if (entry.state == Entry::State::Waiting) {
            return;
        }
        if (!m_cursorStarted) {
            m_shown.push_back(RunEvent{RunEvent::Kind::FileStarted, m_cursor, 0, {}});
            m_cursorStarted = true;
            m_cursorPercentage = -1;
        }
        if (entry.percentage > m_cursorPercentage) {
            m_shown.push_back(RunEvent{RunEvent::Kind::Progress, m_cursor, entry.percentage, {}});
            m_cursorPercentage = entry.percentage;
        }
        switch (entry.state) {
        case Entry::State::AtWork:
        case Entry::State::Waiting:
            return;
        case Entry::State::Failed:
            m_shown.push_back(
                RunEvent{RunEvent::Kind::Failed, m_cursor, 0, std::move(entry.error)});
            m_cursor = count;
            return;
        case Entry::State::Finished:
            m_shown.push_back(RunEvent{RunEvent::Kind::FileFinished, m_cursor, 0, {}});
            ++m_cursor;
            m_cursorStarted = false;
            break;
        }
    }
}
