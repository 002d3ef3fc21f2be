#pragma once
// The library's application object: the framework's default start-up and nothing more.

#include "afx/core/CWinApp.h"

class CPluginApp : public CWinApp {
public:
    CPluginApp();
    BOOL InitInstance() override;
    DECLARE_MESSAGE_MAP()
};
