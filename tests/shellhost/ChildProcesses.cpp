// Watches the processes the test program starts, through a job object and its completion port.
#include "ChildProcesses.h"

#include <stdexcept>

ChildProcesses& ChildProcesses::Instance() {
    static ChildProcesses instance;
    return instance;
}

ChildProcesses::ChildProcesses() {
    m_job = ::CreateJobObjectW(nullptr, nullptr);
    m_port = ::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{m_job, m_port};
    if (m_job == nullptr || m_port == nullptr ||
        !::SetInformationJobObject(m_job, JobObjectAssociateCompletionPortInformation, &association,
                                   sizeof(association)) ||
        !::AssignProcessToJobObject(m_job, ::GetCurrentProcess())) {
        throw std::runtime_error("cannot watch child processes through a job object");
    }
}

DWORD ChildProcesses::Started() const {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (!::QueryInformationJobObject(m_job, JobObjectBasicAccountingInformation, &info,
                                     sizeof(info), nullptr)) {
        throw std::runtime_error("cannot query the job object");
    }
    return info.TotalProcesses;
}

void ChildProcesses::ForgetEnded() {
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* detail = nullptr;
    while (::GetQueuedCompletionStatus(m_port, &message, &key, &detail, 0)) {
    }
}

bool ChildProcesses::WaitForEnd() {
    const auto self = static_cast<ULONG_PTR>(::GetCurrentProcessId());
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* detail = nullptr;
    // The job reports the process id in the place of the overlapped pointer.
    while (::GetQueuedCompletionStatus(m_port, &message, &key, &detail, 60000)) {
        const bool ended = message == JOB_OBJECT_MSG_EXIT_PROCESS ||
                           message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS;
        if (ended && reinterpret_cast<ULONG_PTR>(detail) != self) {
            return true;
        }
    }
    return false;
}

DWORD ChildProcesses::WaitForStart() {
    const auto self = static_cast<ULONG_PTR>(::GetCurrentProcessId());
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* detail = nullptr;
    while (::GetQueuedCompletionStatus(m_port, &message, &key, &detail, 120000)) {
        const auto processId = reinterpret_cast<ULONG_PTR>(detail);
        if (message == JOB_OBJECT_MSG_NEW_PROCESS && processId != self) {
            return static_cast<DWORD>(processId);
        }
    }
    return 0;
}
