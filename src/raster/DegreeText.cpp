/*
 * Converts angles and pixels between numbers and the fixed-width texts shown in the lists, and
 * tests what the user types. The entry writers and readers form pairs: a change to a format must
 * be matched in its reader, or stored rows can no longer be read back. Signs travel apart from the
 * angle, as a leading minus in the text and a flag in the result. Number parsing does not depend
 * on the user's locale.
 */
#include "raster/DegreeText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr char kDegreeSign[] = "°";
constexpr double kLastSeconds = 59.99;

// The number a whole text holds (C locale); nullopt for anything else.
std::optional<double> WholeNumber(const std::string& text)
{
    double value = 0;
    // from_chars skips no leading blanks, so padded text must go through Trimmed first. The end
    // test refuses trailing characters such as those in "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? std::optional(value)
                                                                                            : std::nullopt;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

DegreesMinutesSeconds SplitDegrees(double value)
{
    DegreesMinutesSeconds angle;
    angle.degrees = static_cast<int>(value);
    angle.minutes = static_cast<int>((value - angle.degrees) * 60);
    angle.seconds = (value - angle.degrees - angle.minutes / 60.0) * 3600;
    // Seconds above 59.99 could print as 60.00, so they carry over. 2.3 is stored slightly low and
    // splits into 2, 17 and nearly 60, which becomes 2 degrees 18 minutes; a 59th minute carries
    // on into the degrees.
    if (angle.seconds > kLastSeconds) {
        ++angle.minutes;
        angle.seconds = 0;
    }
    if (angle.minutes >= 60) {
        ++angle.degrees;
        angle.minutes -= 60;
    }
    return angle;
}

double JoinDegrees(const DegreesMinutesSeconds& angle)
{
    return angle.degrees + (angle.seconds / 60 + angle.minutes) / 60;
}

CString LongitudeEntry(const DegreesMinutesSeconds& angle, bool west)
{
    CString entry;
    // The minus is written outside the number, so 0 degrees 30 minutes west keeps its sign, which
    // an integer 0 would lose.
    entry.Format(west ? "-%3d°%2d'%5.2f\"" : "%3d°%2d'%5.2f\"", angle.degrees, angle.minutes, angle.seconds);
    return entry;
}

CString LatitudeEntry(const DegreesMinutesSeconds& angle, bool south)
{
    CString entry;
    entry.Format(south ? "-%2d°%2d'%5.2f\"" : "%2d°%2d'%5.2f\"", angle.degrees, angle.minutes, angle.seconds);
    return entry;
}

CString PixelEntry(int x, int y)
{
    CString entry;
    entry.Format("%4d %4d", x, y);
    return entry;
}

std::optional<AngleEntry> ReadAngleEntry(const CString& entry)
{
    std::string text = Trimmed(entry.GetString());
    AngleEntry read;
    // The sign is removed before the degrees are parsed, because padding may stand between them,
    // as in "-  5".
    if (!text.empty() && text[0] == '-') {
        read.negative = true;
        text.erase(0, 1);
    }
    const auto degreeAt = text.find(kDegreeSign);
    // Each search starts at the mark before it, so marks in the wrong order are refused.
    const auto minuteAt = text.find('\'', degreeAt == std::string::npos ? 0 : degreeAt);
    const auto secondAt = text.find('"', minuteAt == std::string::npos ? 0 : minuteAt);
    if (degreeAt == std::string::npos || minuteAt == std::string::npos || secondAt == std::string::npos)
        return std::nullopt;
    // The degree sign may take more than one byte, depending on the source encoding, so its length
    // is measured.
    const std::size_t afterDegree = degreeAt + std::strlen(kDegreeSign);
    const std::optional<double> degrees = WholeNumber(Trimmed(text.substr(0, degreeAt)));
    const std::optional<double> minutes = WholeNumber(Trimmed(text.substr(afterDegree, minuteAt - afterDegree)));
    const std::optional<double> seconds = WholeNumber(Trimmed(text.substr(minuteAt + 1, secondAt - minuteAt - 1)));
    if (!degrees || !minutes || !seconds)
        return std::nullopt;
    read.angle = {static_cast<int>(*degrees), static_cast<int>(*minutes), *seconds};
    return read;
}

bool ReadPixelEntry(const CString& entry, int& x, int& y)
{
    const std::string text = Trimmed(entry.GetString());
    const auto gap = text.find_first_of(" \t");
    if (gap == std::string::npos)
        return false;
    const std::optional<double> first = WholeNumber(text.substr(0, gap));
    const std::optional<double> second = WholeNumber(Trimmed(text.substr(gap)));
    // Fractions and values too large for an int are refused before the casts; x and y stay
    // untouched on failure.
    if (!first || !second || *first != std::trunc(*first) || *second != std::trunc(*second) ||
        std::abs(*first) > INT32_MAX || std::abs(*second) > INT32_MAX)
        return false;
    x = static_cast<int>(*first);
    y = static_cast<int>(*second);
    return true;
}

bool IsWholeNumberText(const CString& text)
{
    for (const char c : std::string(text.GetString())) {
        if (c < '0' || c > '9')
            return false;
    }
    // An empty text passes as well.
    return true;
}

bool IsDecimalText(const CString& text)
{
    int points = 0;
    for (const char c : std::string(text.GetString())) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    // A lone point or an empty text passes too, and DecimalTextValue reads both as 0.
    return points <= 1;
}

double DecimalTextValue(const CString& text)
{
    // Text that is no number also gives 0, so callers must test it first to tell the two apart.
    return WholeNumber(text.GetString()).value_or(0.0);
}
