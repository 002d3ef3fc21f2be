#pragma once
// The empty document of views that show the host's data rather than a file.

#include "afx/frames/CDocument.h"

class CFakeDocument : public CDocument {
    DECLARE_DYNCREATE(CFakeDocument)
};
