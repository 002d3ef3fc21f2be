/*
 * Hands the window to CClientDC, which does all the setup.
 */
#include "afx/gdi/CWindowDC.h"

IMPLEMENT_DYNAMIC(CWindowDC, CClientDC)

CWindowDC::CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
