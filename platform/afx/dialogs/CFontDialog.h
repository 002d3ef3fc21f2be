#pragma once
// The font chooser: face, style, point size, strike-out, underline and colour. It is an
// ordinary dialog on the window layer's own template 1543 (control ids as the system's
// font dialog has them: 1136 face list, 1137 style, 1138 size, 1040 strike-out, 1041
// underline, 1139 colour, 1092 sample), so a derived dialog can add controls in
// OnInitDialog and handle the controls' notifications in its own message map.

#include "afx/dialogs/CDialog.h"
#include "afx/gdi/LogFont.h"

class CDC;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOVERTFONTS = 0x01000000;

constexpr UINT IDD_FONT_DIALOG = 1543;

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    LPLOGFONT lpLogFont = nullptr;
    int iPointSize = 0;  // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    void GetCurrentFont(LPLOGFONT lplf) const;
    CString GetFaceName() const;
    CString GetStyleName() const;
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut; }
    BOOL IsUnderline() const { return m_lf.lfUnderline; }
    BOOL IsBold() const { return m_lf.lfWeight >= 700; }
    BOOL IsItalic() const { return m_lf.lfItalic; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSampleChanged();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateSample();
};
