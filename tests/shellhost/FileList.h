// A drop handle of wide paths, as the shell builds it for WM_DROPFILES and for an OLE file list.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// DROPFILES, then every path with its zero, then one more zero, in movable global memory the
// caller owns; null when the memory cannot be had.
HGLOBAL MakeFileList(const std::vector<std::wstring>& paths);
