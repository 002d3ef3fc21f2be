// Fuzz body of the picture probe and the decoders behind it: any bytes are read as a picture of
// one type or refused with a reason, never a crash; what a header reader answers is what the
// loaders then give, and every row of a decoded picture can be read.

#include "afx/gdi/DibLayout.h"
#include "pictolib/DecodedPicture.h"
#include "pictolib/PicErrors.h"
#include "pictolib/PicTypes.h"
#include "pictolib/Pictolib.h"
#include "pictolib/PictureLimit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TypeCalls {
    HGLOBAL (*load)(const char*);
    int (*info)(const char*, int*, int*, int*, int*, int*);
};

// By picture type, from PIC_TYPE_BMP.
constexpr TypeCalls kCalls[] = {
    {LoadBMP, GetBMPInfo}, {LoadGIF, GetGIFInfo}, {LoadPCX, GetPCXInfo}, {LoadTGA, GetTGAInfo},
    {LoadJPG, GetJPGInfo}, {LoadTIF, GetTIFInfo}, {LoadPNG, GetPNGInfo},
};

// In memory where the system offers it: every input writes a file.
const std::string& PicturePath()
{
    static const std::string path = [] {
        const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path folder = root / ("geopane_picture_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        return (folder / "picture").string();
    }();
    return path;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Small inputs claim huge sizes cheaply; a lower limit keeps each run to megabytes.
    static const bool limited = (pictolib::SetDecodedPictureLimit(std::uint64_t{16} << 20), true);
    (void)limited;
    const std::string& path = PicturePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const int type = FileType(path.c_str());
    if (type == 0) {
        Check(GetLastPicLibError() != pictolib::PIC_OK);  // a refusal says why
        return 0;
    }
    Check(type >= PIC_TYPE_BMP && type <= PIC_TYPE_PNG);
    const TypeCalls& calls = kCalls[type - PIC_TYPE_BMP];
    int width = 0, height = 0, planes = 0, bits = 0, colours = 0;
    const bool header = calls.info(path.c_str(), &width, &height, &planes, &bits, &colours) != 0;
    Check(header == (GetLastPicLibError() == pictolib::PIC_OK));
    if (HGLOBAL dib = calls.load(path.c_str())) {
        // Nothing is decoded that its header did not describe.
        Check(header);
        const std::optional<afx::DibGeometry> geometry = afx::ReadDibGeometry(GlobalLock(dib), GlobalSize(dib));
        GlobalUnlock(dib);
        Check(geometry && geometry->width == width && geometry->height == height && geometry->bits == bits);
        GlobalFree(dib);
    }
    int error = 0;
    std::string why;
    if (const std::unique_ptr<pictolib::DecodedPicture> picture =
            pictolib::DecodedPicture::Decode(path, &error, &why)) {
        Check(header && picture->Width() == width && picture->Height() == height);
        const int rowBytes = picture->Width() * picture->BytesPerPixel();
        unsigned sum = 0;
        for (int row = 0; row < picture->Height(); ++row)
            sum += picture->Row(row)[0] + picture->Row(row)[rowBytes - 1];
        volatile unsigned keep = sum;
        (void)keep;
    }
    else {
        Check(error != pictolib::PIC_OK && !why.empty());
    }
    return 0;
}
