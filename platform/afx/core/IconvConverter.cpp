/*
 * Wraps one iconv descriptor: the constructor opens it, Append converts through a fixed buffer,
 * and the destructor closes it if opening succeeded.
 */
#include "afx/core/IconvConverter.h"

#include <cerrno>
#include <iconv.h>

namespace afx {

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}

IconvConverter::~IconvConverter()
{
    if (Valid())
        iconv_close(static_cast<iconv_t>(m_cd));
}

bool IconvConverter::Valid() const
{
    return static_cast<iconv_t>(m_cd) != kNoDescriptor;
}

std::size_t IconvConverter::Append(std::string_view input, std::string& out)
{
    if (!Valid())
        return 0;
    const auto cd = static_cast<iconv_t>(m_cd);
    // Null buffers reset the shift state, which an earlier failed call may have left midway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());  // iconv does not write through it
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the error check, so output converted ahead of a bad byte is kept.
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only means the buffer filled up; another pass continues.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
            break;
    }
    return input.size() - inLeft;
}

}  // namespace afx
