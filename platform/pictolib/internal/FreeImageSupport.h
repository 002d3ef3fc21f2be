#pragma once
// Internal: FreeImage set up once per process, its bitmaps owned, and what its decoders report.

#include <FreeImage.h>

#include <memory>
#include <string>

namespace pictolib {

struct BitmapUnloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapUnloader>;

// Initialises the library (plug-ins, the message hook) the first time it is called.
void EnsureFreeImage();

// While one is alive, every message FreeImage's codecs give on this thread is kept in it: a
// decoder that complains has met a damaged or truncated file, even when it hands back a bitmap.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    [[nodiscard]] bool Any() const { return !m_first.empty(); }
    [[nodiscard]] const std::string& First() const { return m_first; }
    void Add(const char* message);

private:
    std::string m_first;
    DecoderMessages* m_outer;
};

}  // namespace pictolib
