#pragma once
// The network protocol of a stream, layer or cell; 0 for anything else. The codes are the
// platform's protocol codes.

#include "basekit/naming/ProtocolNames.h"

enum ProtocolTypeEnum : int {
    TDSCDMA = Protocol::kTdScdma,
    GSM = Protocol::kGsm,
    DOUBLEPROTOCOL = Protocol::kDoubleProtocol,
    WCDMA = Protocol::kWcdma,
    CDMA = Protocol::kCdma,
    LTE = Protocol::kLte,
};
