#pragma once
// The MDI child frame under the name the frame code derives from.

#include "afx/frames/CMDIChildWnd.h"

class CBCGPMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBCGPMDIChildWnd)
};
