#pragma once
// The radio technologies: the names the host gives them (logs, streams, layers, cell tables)
// and their protocol codes. This is the one table of both; the plug-in, the host libraries and
// the host application take names and codes from here.

#include <array>
#include <string_view>

namespace Protocol {
// The technology names, spelled as the host spells them.
inline constexpr char kTdScdmaName[] = "TD-SCDMA";
inline constexpr char kGsmName[] = "GSM";
inline constexpr char kDoubleProtocolName[] = "DOUBLEPROTOCOL";  // a stream that carries two technologies
inline constexpr char kWcdmaName[] = "WCDMA";
inline constexpr char kCdmaName[] = "CDMA";
inline constexpr char kLteName[] = "LTE";

// The protocol codes; kNone stands for a name that is none of the above, and 6 is not used.
inline constexpr int kNone = 0;
inline constexpr int kTdScdma = 1;
inline constexpr int kGsm = 2;
inline constexpr int kDoubleProtocol = 3;
inline constexpr int kWcdma = 4;
inline constexpr int kCdma = 5;
inline constexpr int kLte = 7;

struct NameCode {
    const char* name;
    int code;
};

// Every technology with its code, in the order CodeOfName tries them.
inline constexpr std::array<NameCode, 6> kNameCodes{{{kTdScdmaName, kTdScdma},
                                                     {kGsmName, kGsm},
                                                     {kWcdmaName, kWcdma},
                                                     {kCdmaName, kCdma},
                                                     {kLteName, kLte},
                                                     {kDoubleProtocolName, kDoubleProtocol}}};

// The code of the first name in kNameCodes that equals name whole, without regard to case
// ("gsm" is kGsm, "GSM900" and "" are kNone).
[[nodiscard]] int CodeOfName(std::string_view name);
}  // namespace Protocol
