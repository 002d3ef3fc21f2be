#pragma once
// The network protocol of a stream, layer or cell; 0 for anything else.
enum ProtocolTypeEnum : int {
    TDSCDMA = 1,
    GSM = 2,
    DOUBLEPROTOCOL = 3,
    WCDMA = 4,
    CDMA = 5,
    LTE = 7,
};
