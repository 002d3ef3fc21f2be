#pragma once
// Movable memory blocks as the clipboard and data objects pass them (HGLOBAL).
// A block belongs to whoever holds the handle until it is handed to the clipboard or a
// data source, which then own it.

#include <cstddef>

#include "afx/core/Types.h"

using HGLOBAL = struct GlobalMemoryTag*;
using HANDLE = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = GMEM_SHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Blocks are always zero-filled; null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
std::size_t GlobalSize(HGLOBAL hMem);
// Null on success, as the classic call answers.
HGLOBAL GlobalFree(HGLOBAL hMem);
