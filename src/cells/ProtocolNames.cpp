/*
 * Maps a protocol name to its code through a fixed table; a name that equals no entry gives 0,
 * which is no protocol's code.
 */
#include "cells/ProtocolNames.h"

#include "cells/ProtocolTypeEnum.h"

#include <array>
#include <utility>

int GetProtocolTypeByName(CString protocolName)
{
    static constexpr std::array<std::pair<const char*, ProtocolTypeEnum>, 6> kCodes{{
        {"TD-SCDMA", TDSCDMA}, {"GSM", GSM}, {"DOUBLEPROTOCOL", DOUBLEPROTOCOL},
        {"WCDMA", WCDMA}, {"CDMA", CDMA}, {"LTE", LTE}}};
    for (const auto& [name, code] : kCodes)
        if (protocolName == name)
            return code;
    return 0;
}
