// The entries of a run with several at work at once, kept in list order for everyone who looks:
// they are handed out from the top, the window's events come out as a run one by one raises them,
// and each source is destroyed only once every entry before it is finished. The caller holds the
// lock around every call.
#pragma once

#include "core/common/Error.h"
#include "core/runs/RunEvent.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class RunOrder {
  public:
    // Events that become visible are appended to `shown`.
    RunOrder(int count, std::deque<RunEvent>& shown);

    // The next entry to work on; none once stopped, once an entry has failed, or when all are
    // handed out.
    std::optional<int> Take();
    // No further entry is handed out; those at work go on.
    void Stop();

    void Progress(int index, std::int32_t percentage);
    void Finished(int index);
    void Failed(int index, Error error);

    enum class Turn {
        Wait,    // an entry before this one is still at work
        Destroy, // every entry before this one is finished: its source may go now
        Keep,    // an entry before this one failed: the run ends there, this source stays
    };
    Turn DestroyTurn(int index) const;

  private:
    struct Entry {
        enum class State { Waiting, AtWork, Finished, Failed };
        State state = State::Waiting;
        std::int32_t percentage = -1; // the latest Progress, -1 before the first
        Error error;
    };
    // Shows what the earliest unfinished entry has reached, and moves past each finished one.
    void Release();

    std::deque<RunEvent>& m_shown;
    std::vector<Entry> m_entries;
    int m_next = 0;
    bool m_stopped = false;
    std::optional<int> m_firstFailure;
    // The earliest entry not yet shown as finished; the count once the run is over for the window.
    int m_cursor = 0;
    bool m_cursorStarted = false;
    std::int32_t m_cursorPercentage = -1;
};
