// A library that loads but offers neither registration export.
#include <windows.h>

extern "C" __declspec(dllexport) int STDAPICALLTYPE StubVersion() {
    return 1;
}
