/*
 * Each handle points to a heap object owning a byte vector, so locking merely exposes the vector's
 * storage and keeps no count.
 */
#include "afx/core/GlobalMemory.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

struct GlobalMemoryTag {
    std::vector<std::byte> bytes;
};

HGLOBAL GlobalAlloc(UINT /*uFlags*/, std::size_t dwBytes)
{
    try {
        auto block = std::make_unique<GlobalMemoryTag>();
        // resize fills with zeros, whatever the flags ask; an impossible size throws length_error
        // instead of bad_alloc.
        block->bytes.resize(dwBytes);
        return block.release();
    }
    catch (const std::bad_alloc&) {
        return nullptr;
    }
    catch (const std::length_error&) {
        return nullptr;
    }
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
    // Deleting null does nothing; pointers from GlobalLock die here.
    delete hMem;
    return nullptr;
}
