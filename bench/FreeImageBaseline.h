#pragma once
// FreeImage's own decode of a file, the yardstick of opening a raster. Kept apart from the window
// layer's headers, whose types clash with FreeImage's.

struct FreeImageDecode;

// The decoded file, or null when FreeImage cannot read it.
FreeImageDecode* DecodeWithFreeImage(const char* path);
void ReleaseFreeImageDecode(FreeImageDecode* decoded);
