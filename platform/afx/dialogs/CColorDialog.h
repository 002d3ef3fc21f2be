#pragma once
// The colour chooser: starts at an OLE colour and answers the chosen one.

#include <functional>
#include <optional>

#include "afx/dialogs/CDialog.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
};

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLOR m_cc;
};

namespace afx::testing {

// Replaces the interactive colour dialog: answers the chosen colour, or nothing for Cancel.
using ColorDialogChooser = std::function<std::optional<COLORREF>(COLORREF initial)>;
void SetColorDialogChooser(ColorDialogChooser chooser);

}  // namespace afx::testing
