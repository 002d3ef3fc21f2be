#pragma once
// Picture files made byte by byte for tests: headers that claim what their data does not hold.

#include <cstddef>
#include <string>

namespace picturetest {

// A baseline JPEG of one grey component claiming the size, with a few bytes of entropy data: a
// file of some 200 bytes.
inline std::string JpegClaiming(int width, int height)
{
    std::string bytes("\xFF\xD8", 2);
    const auto segment = [&](unsigned char marker, const std::string& body) {
        bytes += '\xFF';
        bytes += static_cast<char>(marker);
        const std::size_t length = body.size() + 2;
        bytes += static_cast<char>(length >> 8);
        bytes += static_cast<char>(length & 0xFF);
        bytes += body;
    };
    segment(0xDB, std::string(1, '\0') + std::string(64, '\1'));  // quantisation table 0
    std::string frame("\x08", 1);
    for (const int side : {height, width}) {
        frame += static_cast<char>(side >> 8);
        frame += static_cast<char>(side & 0xFF);
    }
    segment(0xC0, frame + std::string("\x01\x01\x11\x00", 4));
    for (const char table : {'\x00', '\x10'})  // one-code DC and AC tables
        segment(0xC4, std::string(1, table) + std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0'));
    segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
    return bytes + std::string(100, '\0') + "\xFF\xD9";
}

}  // namespace picturetest
