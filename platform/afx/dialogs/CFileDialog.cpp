/*
 * Asks for one or more file names with Qt's file dialog, or through a hook when one is set, and
 * keeps the answer in the caller-visible buffer of m_ofn. DoModal takes the names from either
 * source through the same steps: default extension, existence checks, overwrite question, then
 * StoreSelection. The getters hold no copy of their own; they parse that buffer again through
 * SelectedPaths on each call. The buffer must therefore stay alive and unchanged for as long as
 * they are used.
 */
#include "afx/dialogs/CFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>

#include "afx/dialogs/MessageBox.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Shared by the file dialogs of the program: DoModal clears it at its start, so it describes the
// latest run and not a particular object.
DWORD lastError = 0;

afx::testing::FileDialogChooser& chooser()
{
    static afx::testing::FileDialogChooser hook;
    return hook;
}

// "text|pattern|text|pattern||" into (text, pattern) pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const CString& filter)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> parts;
    std::string current;
    for (char c : filter.str()) {
        if (c == '|') {
            parts.push_back(current);
            current.clear();
        }
        else {
            current += c;
        }
    }
    // "A|*.a|B|*.b||" splits into five parts, the last one empty, and gives two pairs. A last part
    // without a partner is dropped, as is text after the last bar; an empty pair ends the list.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

// Qt reads a filter's patterns from the parenthesised, blank-separated list that ends its entry;
// the dialog hides that list (HideNameFilterDetails) and shows the program's own text, which
// often names its patterns already ("图层文件(*.shp)").
QString QtFilter(const std::vector<std::pair<std::string, std::string>>& filters)
{
    // The pair "Shapes" and "*.shp;*.dbf" becomes "Shapes (*.shp *.dbf)"; Qt separates entries
    // with two semicolons.
    QStringList entries;
    for (const auto& [text, patterns] : filters)
        entries << QString::fromUtf8(text.c_str()) + QStringLiteral(" (") +
                       QString::fromUtf8(patterns.c_str()).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

namespace afx::testing {
void SetFileDialogChooser(FileDialogChooser hook)
{
    chooser() = std::move(hook);
}
}  // namespace afx::testing

DWORD CommDlgExtendedError()
{
    return lastError;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strFilter(lpszFilter ? lpszFilter : ""),
      m_strDefExt(lpszDefExt ? lpszDefExt : ""), m_defaultBuffer(260, '\0')
{
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    // These pointers lead into the object's own members. Whoever puts another buffer in lpstrFile
    // must set nMaxFile to its size as well, because StoreSelection and SelectedPaths take that as
    // the limit.
    m_ofn.lpstrFile = m_defaultBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_defaultBuffer.size());
    m_ofn.lpstrFilter = m_strFilter.GetString();
    m_ofn.lpstrDefExt = m_strDefExt.GetString();
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // Copies at most 259 bytes into the zero-filled 260, so the last byte stays a NUL and a longer
    // name is cut.
    if (lpszFileName)
        std::strncpy(m_defaultBuffer.data(), lpszFileName, m_defaultBuffer.size() - 1);
}

INT_PTR CFileDialog::DoModal()
{
    lastError = 0;
    const auto filters = ParseFilter(CString(m_ofn.lpstrFilter ? m_ofn.lpstrFilter : ""));
    // OFN_ALLOWMULTISELECT has no effect when saving.
    const bool multi = m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT);
    const std::string initialName = m_ofn.lpstrFile ? std::string(m_ofn.lpstrFile) : std::string();

    std::optional<std::vector<std::string>> chosen;
    if (chooser()) {
        afx::testing::FileDialogRequest request{m_bOpenFileDialog != FALSE, multi,
                                                m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "", initialName, filters};
        chosen = chooser()(request);
    }
    else {
        QFileDialog dialog(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
        dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(!m_bOpenFileDialog ? QFileDialog::AnyFile
                           : multi            ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
        // Qt's own overwrite question is off because DoModal asks below, when OFN_OVERWRITEPROMPT
        // is set and after the default extension has been added to the name.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilter(QtFilter(filters));
        if (m_ofn.lpstrInitialDir)
            dialog.setDirectory(QString::fromUtf8(m_ofn.lpstrInitialDir));
        if (!initialName.empty())
            dialog.selectFile(QString::fromUtf8(initialName.c_str()));
        if (dialog.exec() == QDialog::Accepted) {
            std::vector<std::string> paths;
            for (const QString& file : dialog.selectedFiles())
                paths.push_back(file.toStdString());
            chosen = paths;
        }
    }
    if (!chosen || chosen->empty())
        return IDCANCEL;

    std::vector<std::string> paths = *chosen;
    // A typed name without an extension gets the default one ("*.shp" and "shp" alike).
    std::string extension = m_strDefExt.str();
    if (extension.rfind("*.", 0) == 0)
        extension = extension.substr(2);
    // A list such as "shp;dbf" names no single extension, so nothing is appended.
    if (!extension.empty() && extension.find(';') == std::string::npos) {
        for (std::string& path : paths) {
            // With "shp" as the default, "roads" becomes "roads.shp", while "roads.v2" already
            // counts as having an extension and stays.
            if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty())
                path += "." + extension;
        }
    }
    // Runs on the completed names. One path that fails a check cancels the whole selection, and
    // lastError stays 0 as for a Cancel by the user.
    for (const std::string& path : paths) {
        const QFileInfo info(QString::fromStdString(path));
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !info.exists())
            return IDCANCEL;
        if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !info.dir().exists())
            return IDCANCEL;
    }
    // Looking at the first path is enough, since the dialog returns a single file when saving.
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) &&
        QFileInfo::exists(QString::fromStdString(paths.front()))) {
        CString question;
        question.Format("%s 已存在。\n要替换它吗?", paths.front().c_str());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
            return IDCANCEL;
    }
    if (!StoreSelection(paths)) {
        // Lets the caller tell a selection that did not fit from a real Cancel, as DoModal answers
        // IDCANCEL for both.
        lastError = FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    }
    return IDOK;
}

bool CFileDialog::StoreSelection(const std::vector<std::string>& paths)
{
    // One file: its full path. Several: the folder, then each name, each ending in a NUL,
    // with a second NUL at the end.
    std::string block;
    if (paths.size() == 1) {
        block = paths.front();
        block.push_back('\0');
    }
    else {
        // The folder is taken from the first path alone, so the files must share one folder.
        block = QFileInfo(QString::fromStdString(paths.front())).absolutePath().toStdString();
        block.push_back('\0');
        for (const std::string& path : paths) {
            block += QFileInfo(QString::fromStdString(path)).fileName().toStdString();
            block.push_back('\0');
        }
    }
    // For /d/a.shp and /d/b.shp the block is "/d", "a.shp" and "b.shp" with a NUL after each, plus
    // this one: 16 bytes.
    block.push_back('\0');
    // Both closing NULs count: a 260-byte buffer takes a single path of up to 258 bytes. A block
    // that is too long leaves the buffer untouched.
    if (!m_ofn.lpstrFile || block.size() > m_ofn.nMaxFile)
        return false;
    std::memcpy(m_ofn.lpstrFile, block.data(), block.size());
    return true;
}

// Reverses StoreSelection. Before DoModal has stored anything, it yields the initial name given to
// the constructor, if there was one.
std::vector<std::string> CFileDialog::SelectedPaths() const
{
    std::vector<std::string> parts;
    if (!m_ofn.lpstrFile)
        return parts;
    const char* p = m_ofn.lpstrFile;
    const char* end = m_ofn.lpstrFile + m_ofn.nMaxFile;
    // An empty string, which is the second NUL, ends the list; the end of the buffer does so too
    // if that NUL is missing.
    while (p < end && *p) {
        const std::size_t length = strnlen(p, static_cast<std::size_t>(end - p));
        parts.emplace_back(p, length);
        p += length + 1;
    }
    // A single entry is already a full path; with more, the first one is the folder that the names
    // below are joined to.
    if (parts.size() <= 1)
        return parts;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(parts.front() + "/" + parts[i]);
    return paths;
}

POSITION CFileDialog::GetStartPosition() const
{
    // A position is a one-based index stored in a pointer, which leaves null free to mean the end.
    return SelectedPaths().empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const std::vector<std::string> paths = SelectedPaths();
    const auto index = reinterpret_cast<std::uintptr_t>(pos);
    // Null and positions beyond the selection answer an empty name and end the walk.
    if (index == 0 || index > paths.size()) {
        pos = nullptr;
        return CString();
    }
    // With two files, position 1 answers the first and moves on to 2; position 2 answers the
    // second and becomes null.
    pos = index < paths.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return CString(paths[index - 1].c_str());
}

CString CFileDialog::GetPathName() const
{
    // For a multiple selection this is the first file, and the name, extension, title and folder
    // getters below follow it.
    const std::vector<std::string> paths = SelectedPaths();
    return paths.empty() ? CString() : CString(paths.front().c_str());
}

CString CFileDialog::GetFileName() const
{
    return CString::FromQString(QFileInfo(GetPathName().ToQString()).fileName());
}

CString CFileDialog::GetFileExt() const
{
    // Takes what follows the last dot, without the dot: "a.b.shp" gives "shp".
    return CString::FromQString(QFileInfo(GetPathName().ToQString()).suffix());
}

CString CFileDialog::GetFileTitle() const
{
    // Drops just the last extension: "a.b.shp" gives "a.b".
    return CString::FromQString(QFileInfo(GetPathName().ToQString()).completeBaseName());
}

CString CFileDialog::GetFolderPath() const
{
    return CString::FromQString(QFileInfo(GetPathName().ToQString()).absolutePath());
}
