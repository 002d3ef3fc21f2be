/*
 * Turns six placement numbers into text and writes it beside the image, replacing the old file in
 * one step. The path, the text and the write are separate functions that WriteWorldFile chains;
 * the indoor default checks the extension and the image first, then goes the same way.
 */
#include "raster/WorldFileWriter.h"

#include "afx/dialogs/MessageBox.h"
#include "basekit/io/AtomicFile.h"
#include "raster/RasterImageCheck.h"
#include "raster/RasterTexts.h"

#include <charconv>
#include <string>

CString WorldFilePathOf(const CString& imagePath)
{
    return imagePath + "w";
}

CString WorldFileText(const moLib::WorldFile& world)
{
    std::string text;
    for (const double value : {world.columnX, world.columnY, world.rowX, world.rowY, world.centreX, world.centreY}) {
        // The shortest fixed-point digits that read back to the same double, in any locale.
        char digits[400];
        // Fixed notation runs long: the largest double has 309 digits before the point and the
        // smallest needs 324 after it, so 400 characters hold a finite value of either extreme.
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        text.append(digits, written.ptr).append(" \n");
    }
    return CString(text);
}

BOOL WriteWorldFileAt(const CString& worldFilePath, const moLib::WorldFile& world)
{
    const CString text = WorldFileText(world);
    if (basekit::WriteFileAtomically(
            worldFilePath, std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())), nullptr))
        return TRUE;
    CString message;
    message.Format(rastertext::kWorldFileUnwritable, worldFilePath.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    return FALSE;
}

bool WriteWorldFile(const char* imagePath, double C, double F, double A, double E)
{
    return WriteWorldFileAt(WorldFilePathOf(imagePath), moLib::WorldFile{A, 0.0, 0.0, E, C, F}) != FALSE;
}

bool WriteIndoorWorldFile(const char* imagePath)
{
    const CString path(imagePath);
    CString extension = path.Mid(path.ReverseFind('.') + 1);
    extension.MakeLower();
    // Without a dot, Mid starts at 0 and the extension is the whole path, so a file named just
    // "bmp" would pass if the dot were not tested too.
    if (path.ReverseFind('.') < 0 || (extension != "bmp" && extension != "jpg" && extension != "jpeg")) {
        AfxMessageBox(rastertext::kNotBmpOrJpg, MB_OK | MB_ICONSTOP);
        return false;
    }
    const std::optional<RasterImageSize> size = CheckRasterImage(path);
    if (!size)
        return false;
    // An image of 1000 x 500 pixels gets A = 0.001414 and E = -0.002; the size check has already
    // ruled out a zero side.
    return WriteWorldFile(imagePath, -0.707, 0.5, 1.414 / size->width, -1.0 / size->height);
}
