#pragma once
// How a drive route is drawn: the colour and size of its vertex markers and line, the marker's
// font and character, the line style. The names, flags and values are kept for the host.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

class CMoRouteLayerSetting {
public:
    CMoRouteLayerSetting() { New(); }

    // Back to the defaults.
    void New()
    {
        m_strName1.Empty();
        m_strName2.Empty();
        m_crColor = 0xC8C800;
        m_nSize = 10;
        m_strFontName = "ESRI Geometric Symbols";
        m_byCharacter = 0x23;
        m_byLineStyle = 0;
        m_byFlag1 = 1;
        m_byFlag2 = 1;
        m_nValue1 = -1;
        m_nValue2 = -1;
    }

    CString m_strName1;
    CString m_strName2;
    COLORREF m_crColor;
    int m_nSize;
    CString m_strFontName;
    BYTE m_byCharacter;
    BYTE m_byLineStyle;
    BYTE m_byFlag1;
    BYTE m_byFlag2;
    short m_nValue1;
    short m_nValue2;
};
