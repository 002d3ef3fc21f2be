#include "UserReport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/ResourceRegistry.h"

namespace {

bool g_headless = false;
// The boxes told headless that said an operation was refused or failed.
int g_refusalsTold = 0;

int SafeAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

}  // namespace

namespace UserReport {

void SetHeadless()
{
    g_headless = true;
    afx::testing::SetMessageBoxHook([](const afx::testing::MessageBoxRecord& box) {
        std::fprintf(stderr, "quill: %s\n", box.text.GetString());
        // The map window refuses with an information box and fails with an error box.
        const UINT icon = box.type & MB_ICONMASK;
        if (icon == MB_ICONINFORMATION || icon == MB_ICONERROR)
            ++g_refusalsTold;
        return SafeAnswer(box.type);
    });
    // A dialog would wait for nobody as well: it ends cancelled, and standard error says which.
    afx::testing::SetModalDriver([](CDialog& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        std::fprintf(stderr, "quill: 无人操作，已取消对话框：%s\n", caption.GetString());
    });
}

int RefusalsTold()
{
    return g_refusalsTold;
}

void Error(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

bool ResourceErrors()
{
    const std::vector<std::string> errors = afx::ResourceLoadErrors();
    if (errors.empty())
        return false;
    // The table's own words say where and what: the technical detail, in parentheses.
    std::string all;
    for (const std::string& error : errors) {
        const std::string text = "程序的资源表有误，无法启动（" + error + "）";
        std::fprintf(stderr, "quill: %s\n", text.c_str());
        all += text + "\n";
    }
    if (!g_headless && QGuiApplication::platformName() != QLatin1String("offscreen"))
        AfxMessageBox(all.c_str(), MB_ICONSTOP);
    return true;
}

void Details(const CString& summary, const std::vector<CString>& lines, bool warning)
{
    if (g_headless) {
        std::fprintf(stderr, "quill: %s\n", summary.GetString());
        for (const CString& line : lines)
            std::fprintf(stderr, "  %s\n", line.GetString());
        return;
    }
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QString::fromUtf8(AfxGetAppName()),
                    summary.ToQString(), QMessageBox::Ok, QApplication::activeWindow());
    QStringList all;
    for (const CString& line : lines)
        all << line.ToQString();
    if (!all.isEmpty())
        box.setDetailedText(all.join(QLatin1Char('\n')));
    box.exec();
}

}  // namespace UserReport
