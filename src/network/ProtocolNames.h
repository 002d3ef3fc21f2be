#pragma once
// Protocol names of streams and layers to their ProtocolTypeEnum codes.

#include "afx/core/CString.h"
#include "network/ProtocolTypeEnum.h"

// The code of a technology name, compared whole and without regard to case ("gsm" is GSM,
// "GSM900" is 0); 0 for any name that is none of the technologies.
ProtocolTypeEnum GetProtocolTypeByName(const CString& name);
