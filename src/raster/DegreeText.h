#pragma once
// Degrees, minutes and seconds as the positioning dialog shows, lists and reads them.

#include "afx/core/CString.h"

#include <optional>

struct DegreesMinutesSeconds {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;
};

// A decimal value in degrees, minutes and seconds (truncated); seconds above 59.99 carry into
// the next minute, and 60 minutes into the next degree.
[[nodiscard]] DegreesMinutesSeconds SplitDegrees(double value);
[[nodiscard]] double JoinDegrees(const DegreesMinutesSeconds& angle);

// The list entries: "%3d°%2d'%5.2f"" for a longitude and "%2d°%2d'%5.2f"" for a latitude, with
// a leading "-" for west and south; "%4d %4d" for a pixel.
[[nodiscard]] CString LongitudeEntry(const DegreesMinutesSeconds& angle, bool west);
[[nodiscard]] CString LatitudeEntry(const DegreesMinutesSeconds& angle, bool south);
[[nodiscard]] CString PixelEntry(int x, int y);

// An angle entry read back: the fields without the sign, and whether it began with "-";
// nullopt when a separator is missing or a field is no number.
struct AngleEntry {
    DegreesMinutesSeconds angle;
    bool negative = false;
    [[nodiscard]] double Value() const { return negative ? -JoinDegrees(angle) : JoinDegrees(angle); }
};
[[nodiscard]] std::optional<AngleEntry> ReadAngleEntry(const CString& entry);
// The two whitespace-separated whole numbers of a pixel entry.
[[nodiscard]] bool ReadPixelEntry(const CString& entry, int& x, int& y);

// What a field may hold while being typed: empty, or digits; digits with at most one ".".
[[nodiscard]] bool IsWholeNumberText(const CString& text);
[[nodiscard]] bool IsDecimalText(const CString& text);
// The value of such a text; 0 for an empty one.
[[nodiscard]] double DecimalTextValue(const CString& text);
