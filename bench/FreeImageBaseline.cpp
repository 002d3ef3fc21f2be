/*
 * Decodes a file into a heap-held FreeImage bitmap that the caller must release once.
 */
#include "FreeImageBaseline.h"

#include <FreeImage.h>

struct FreeImageDecode {
    FIBITMAP* bitmap = nullptr;
};

FreeImageDecode* DecodeWithFreeImage(const char* path)
{
    // An unrecognised file type makes the load return null.
    FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
    return bitmap ? new FreeImageDecode{bitmap} : nullptr;
}

void ReleaseFreeImageDecode(FreeImageDecode* decoded)
{
    // Null from a failed decode is accepted.
    if (decoded)
        FreeImage_Unload(decoded->bitmap);
    delete decoded;
}
