#include "afx/core/GlobalMemory.h"

#include <vector>

struct GlobalMemoryTag
{
    std::vector<std::byte> bytes;
};

HGLOBAL GlobalAlloc(UINT /*uFlags*/, std::size_t dwBytes)
{
    auto* block = new GlobalMemoryTag;
    block->bytes.resize(dwBytes);
    return block;
}

void* GlobalLock(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    // A zero-sized block still has an address, as locking it must not fail.
    return hMem->bytes.empty() ? static_cast<void*>(hMem) : hMem->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    return hMem ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL hMem)
{
    return hMem ? hMem->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    delete hMem;
    return nullptr;
}
