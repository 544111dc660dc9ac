// The import table of the test program: the slot that holds a call is found by the address the
// loader put there and overwritten while a test wants to step in.
#include "SystemCalls_win.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using Call = BOOL(WINAPI*)(HANDLE);

struct Seam {
    const char* name;
    Call system = nullptr;
    void** slot = nullptr;
    std::function<void(HANDLE)> action;
};

std::array<Seam, 2>& Seams() {
    static std::array<Seam, 2> seams{{{"FlushFileBuffers"}, {"CloseHandle"}}};
    return seams;
}

template <HandleCall call> BOOL WINAPI CallAndAct(HANDLE file) {
    Seam& seam = Seams()[static_cast<std::size_t>(call)];
    const BOOL done = seam.system(file);
    const DWORD error = ::GetLastError();
    if (seam.action) {
        seam.action(file);
    }
    ::SetLastError(error);
    return done;
}

// The slot of the program's import table that holds `target`; none when the program does not
// import it.
void** ImportSlotOf(void* target) {
    auto* base = reinterpret_cast<std::uint8_t*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; descriptor->Name != 0; ++descriptor) {
        auto* slot = reinterpret_cast<void**>(base + descriptor->FirstThunk);
        for (; *slot != nullptr; ++slot) {
            if (*slot == target) {
                return slot;
            }
        }
    }
    return nullptr;
}

void Point(void** slot, void* to) {
    DWORD previous = 0;
    if (!::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &previous)) {
        std::abort();
    }
    *slot = to;
    ::VirtualProtect(slot, sizeof(void*), previous, &previous);
}

} // namespace

void AfterHandleCall(HandleCall call, std::function<void(HANDLE file)> action) {
    Seam& seam = Seams()[static_cast<std::size_t>(call)];
    if (seam.slot == nullptr) {
        auto* system = reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), seam.name));
        seam.system = reinterpret_cast<Call>(system);
        seam.slot = ImportSlotOf(system);
        // A test that asks to step in where the program makes no such call would prove nothing.
        if (seam.slot == nullptr) {
            std::abort();
        }
    }
    seam.action = std::move(action);
    void* stepIn = call == HandleCall::FlushFileBuffers
                       ? reinterpret_cast<void*>(&CallAndAct<HandleCall::FlushFileBuffers>)
                       : reinterpret_cast<void*>(&CallAndAct<HandleCall::CloseHandle>);
    Point(seam.slot, seam.action ? stepIn : reinterpret_cast<void*>(seam.system));
}
