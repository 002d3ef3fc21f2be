#include "cells/ProtocolNames.h"

#include <array>
#include <utility>

int GetProtocolTypeByName(CString protocolName)
{
    static constexpr std::array<std::pair<const char*, int>, 6> kCodes{{
        {"TD-SCDMA", 1}, {"GSM", 2}, {"DOUBLEPROTOCOL", 3}, {"WCDMA", 4}, {"CDMA", 5}, {"LTE", 7}}};
    for (const auto& [name, code] : kCodes)
        if (protocolName == name)
            return code;
    return 0;
}
