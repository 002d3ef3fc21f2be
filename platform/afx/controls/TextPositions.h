#pragma once
// Internal: text positions of edit controls. The code counts positions in bytes of the
// UTF-8 text, as CString does; Qt counts UTF-16 units.

class QString;

namespace afx {

// The UTF-16 index of a byte offset; offsets inside a character round up to its end,
// negative offsets and offsets past the end give the end.
int Utf16IndexFromByteOffset(const QString& text, int byteOffset);
int ByteOffsetFromUtf16Index(const QString& text, int index);

}  // namespace afx
