#pragma once
// Open and save dialogs with the classic filter text ("text|pattern|...||", each filter shown by
// its text alone, which names its patterns where the program wants them seen), multiple
// selection returned in the caller's buffer as "folder\0name\0name\0\0", the default
// extension appended to a typed name that has none, and the overwrite question on save.
// A selection that does not fit the caller's buffer ends the dialog with IDCANCEL and
// CommDlgExtendedError() answers FNERR_BUFFERTOOSMALL.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "afx/dialogs/CDialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCTSTR lpstrDefExt = nullptr;
};

// The error of the last common dialog, 0 when it ended normally.
DWORD CommDlgExtendedError();

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn;

private:
    std::vector<std::string> SelectedPaths() const;
    bool StoreSelection(const std::vector<std::string>& paths);

    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    CString m_strDefExt;
    std::vector<char> m_defaultBuffer;
};

namespace afx::testing {

struct FileDialogRequest {
    bool open = true;
    bool multiSelect = false;
    std::string title;
    std::string initialName;
    std::vector<std::pair<std::string, std::string>> filters;  // (text, patterns)
};

// Replaces the interactive file dialog: answers the chosen paths, or nothing for Cancel.
using FileDialogChooser = std::function<std::optional<std::vector<std::string>>(const FileDialogRequest&)>;
void SetFileDialogChooser(FileDialogChooser chooser);

}  // namespace afx::testing
