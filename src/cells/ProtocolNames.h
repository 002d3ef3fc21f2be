#pragma once
// Protocol names of streams and layers to their ProtocolTypeEnum codes.

#include "afx/core/CString.h"

// "TD-SCDMA" 1, "GSM" 2, "DOUBLEPROTOCOL" 3, "WCDMA" 4, "CDMA" 5, "LTE" 7, anything else 0.
int GetProtocolTypeByName(CString protocolName);
