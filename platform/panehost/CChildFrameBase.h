#pragma once
// Base of the plug-ins' MDI child frames. A derived frame's OnClose and
// PreTranslateMessage end by calling this base's, which are the frame's own.

#include "afx/frames/CBCGPMDIChildWnd.h"

class CChildFrameBase : public CBCGPMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrameBase)
};
