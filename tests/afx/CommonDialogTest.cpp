// File, colour and font dialogs through their test hooks, and the real Qt dialogs behind them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CColorDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/CFontDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/dialogs/MessageBox.h"

namespace {

// Runs the file, colour and font dialogs without a user and checks results, caller buffers and the
// common dialog error code. In the file and colour tests a chooser lambda stands in for the
// dialog: it gets the request and returns an optional answer, where an empty optional means
// cancel. The font tests let a driver work the dialog's controls instead, and one test sets no
// hook so that a real Qt dialog opens. The hooks are set through free functions and their lambdas
// capture test locals by reference, so TearDown clears them before another test runs.
class CommonDialogTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a directory
    // that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        afx::testing::SetFileDialogChooser(nullptr);
        afx::testing::SetColorDialogChooser(nullptr);
        afx::testing::SetModalDriver(nullptr);
        afx::testing::SetMessageBoxHook(nullptr);
    }
    // Creates an empty file in the test's directory and returns its path as UTF-8, so Chinese
    // names survive the trip through QString. It uses EXPECT because the ASSERT macros need a
    // function returning void. The file is closed when QFile goes out of scope.
    std::string Touch(const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path.toStdString();
    }

    // Deletes the directory and its contents on destruction. As gtest builds a new fixture for
    // each test, the same file names can be used again without a clash.
    QTemporaryDir dir;
};

TEST_F(CommonDialogTest, MultipleSelectionFillsTheCallersBufferAndIsWalkedBack)
{
    // The first name takes more bytes than characters (10 against 6), so a walk that mixed up the
    // two counts would split the list wrongly.
    const std::vector<std::string> files = {Touch("道路.shp"), Touch("b.tab"), Touch("c.jpg")};
    afx::testing::FileDialogRequest seen;
    afx::testing::SetFileDialogChooser([&](const afx::testing::FileDialogRequest& request) {
        seen = request;
        return std::optional<std::vector<std::string>>(files);
    });
    // m_ofn keeps a bare pointer to this memory, so the buffer is declared before the dialog and
    // outlives it. The size given is one less than the real one, 65535 of 65536, which leaves a
    // last zero byte outside the range the dialog may fill.
    std::vector<char> buffer(65536, '\0');
    CFileDialog dialog(
        TRUE, "*.shp", nullptr, OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING,
        "ESRI Shape File(*.shp)|*.shp|MapInfo TAB File(*.tab)|*.tab|Image Files(*.bmp;*.jpg)|*.bmp;*.jpg||");
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size() - 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(seen.multiSelect);
    // The filter string is a row of text and pattern pairs split at '|' and ended by "||". Six
    // pieces give three pairs, and the semicolon inside a pattern does not split it further.
    ASSERT_EQ(seen.filters.size(), 3u);
    EXPECT_EQ(seen.filters[2], (std::pair<std::string, std::string>{"Image Files(*.bmp;*.jpg)", "*.bmp;*.jpg"}));

    std::vector<std::string> walked;
    // GetNextPathName takes the position by reference and moves it on; a null position after the
    // last path ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        walked.push_back(dialog.GetNextPathName(pos).str());
    EXPECT_EQ(walked, files);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogTest, SelectionLargerThanTheBufferIsRefusedWithTheBufferError)
{
    const std::vector<std::string> files = {Touch("first.shp"), Touch("second.shp")};
    afx::testing::SetFileDialogChooser(
        [&](const afx::testing::FileDialogRequest&) { return std::optional<std::vector<std::string>>(files); });
    // The two file names alone take 9 + 10 = 19 bytes, so 16 bytes cannot hold the selection even
    // before the directory is counted.
    std::vector<char> buffer(16, '\0');
    CFileDialog dialog(TRUE, "*.shp", nullptr, OFN_ALLOWMULTISELECT, "ESRI Shape File(*.shp)|*.shp||");
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    // The return value is the same as for a user's cancel. Only CommDlgExtendedError tells the two
    // apart.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST_F(CommonDialogTest, SaveAppendsTheDefaultExtensionAndAsksBeforeOverwriting)
{
    Touch("zone.shp");
    // The path is typed without an extension. With the default extension added it becomes
    // zone.shp, the file that Touch has just made, and so the overwrite question comes up.
    const std::string typed = dir.filePath("zone").toStdString();
    afx::testing::SetFileDialogChooser(
        [&](const afx::testing::FileDialogRequest&) { return std::optional<std::vector<std::string>>({typed}); });
    std::vector<CString> asked;
    // The hook reads this variable by reference, so setting it to IDYES further down changes the
    // reply without installing a new hook.
    int answer = IDNO;
    afx::testing::SetMessageBoxHook([&](const afx::testing::MessageBoxRecord& box) {
        asked.push_back(box.text);
        return answer;
    });
    CFileDialog refused(FALSE, "*.shp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "图层文件(*.shp)|*.shp||");
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    // One question only: a No ends the dialog as cancelled and does not offer the chooser again.
    ASSERT_EQ(asked.size(), 1u);

    answer = IDYES;
    CFileDialog accepted(FALSE, "*.shp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "图层文件(*.shp)|*.shp||");
    ASSERT_EQ(accepted.DoModal(), IDOK);
    EXPECT_EQ(accepted.GetPathName().str(), typed + ".shp");
    EXPECT_EQ(accepted.GetFileTitle(), CString("zone"));
    EXPECT_EQ(accepted.GetFileExt(), CString("shp"));
}

// The texts of the real modal dialog that open runs, read once it shows; it is then cancelled.
struct ShownTexts {
    QStringList labels;
    QStringList buttons;
    QStringList filters;
};
// The timer has to be queued before open() is called, since open() blocks in the modal loop and
// returns only once the dialog has ended. The timer fires inside that loop, which also keeps the
// reference to the local result valid.
ShownTexts TextsOfTheDialogThatOpens(const std::function<void()>& open)
{
    ShownTexts shown;
    QTimer::singleShot(0, [&] {
        // The ASSERT leaves only the lambda, not the test. The lists then stay empty and the
        // caller's own checks fail.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown.labels << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            shown.buttons << button->text();
        // The box is looked up by its Qt object name. A dialog that has none leaves the filter
        // list empty.
        if (const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < types->count(); ++i)
                shown.filters << types->itemText(i);
        // Ends the modal loop, so DoModal inside open() returns IDCANCEL, which the callers check.
        dialog->reject();
    });
    open();
    return shown;
}

// Qt's own dialogs speak Chinese: its translations come with the application object. The file
// dialog shows each filter by the program's text, without repeating the patterns it names.
TEST_F(CommonDialogTest, TheRealDialogsSpeakChineseAndShowEachFilterByItsText)
{
    // No chooser is set here, so DoModal opens the real dialog. The first two filter texts already
    // name their patterns and the third names none; all three must come out exactly as written.
    ShownTexts shown = TextsOfTheDialogThatOpens([] {
        CFileDialog dialog(TRUE, "*.shp", nullptr, OFN_HIDEREADONLY,
                           "图层文件(*.shp)|*.shp|Image Files(*.bmp;*.jpg)|*.bmp;*.jpg|所有文件|*.*||");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    });
    EXPECT_EQ(shown.filters.join('|').toStdString(), "图层文件(*.shp)|Image Files(*.bmp;*.jpg)|所有文件");
    EXPECT_TRUE(shown.labels.contains("查找范围：")) << shown.labels.join('|').toStdString();
    EXPECT_TRUE(shown.buttons.contains("取消")) << shown.buttons.join('|').toStdString();

    shown = TextsOfTheDialogThatOpens([] {
        CColorDialog dialog(RGB(1, 2, 3));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    });
    EXPECT_TRUE(shown.buttons.contains("取消")) << shown.buttons.join('|').toStdString();
    // Looks for the English text as well, since finding the Chinese button alone would not rule
    // out an untranslated one beside it.
    EXPECT_FALSE(shown.buttons.contains("Cancel")) << shown.buttons.join('|').toStdString();
}

TEST_F(CommonDialogTest, ColourDialogAnswersTheChosenOleColour)
{
    // Records the colour the chooser is offered, to show that the constructor's colour reaches the
    // dialog as its starting value.
    COLORREF offered = 0;
    afx::testing::SetColorDialogChooser([&](COLORREF initial) {
        offered = initial;
        return std::optional<COLORREF>(RGB(22, 124, 117));
    });
    CColorDialog dialog(RGB(141, 235, 227));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(offered, RGB(141, 235, 227));
    EXPECT_EQ(dialog.GetColor(), RGB(22, 124, 117));

    // An empty optional is a cancel. The dialog must then still hold the colour it was built with.
    afx::testing::SetColorDialogChooser([](COLORREF) { return std::optional<COLORREF>(); });
    CColorDialog cancelled(RGB(1, 2, 3));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST_F(CommonDialogTest, FontDialogStartsFromTheLogFontAndReturnsTheUsersChoice)
{
    LOGFONT initial;
    std::snprintf(initial.lfFaceName, LF_FACESIZE, "%s", "Arial");
    initial.lfHeight = -16;  // 12 points
    CString sizeShown;
    // Runs while DoModal has the dialog open. The size is read before it is typed over, so
    // sizeShown holds the value derived from the LOGFONT, and pressing OK comes last because it
    // ends the dialog.
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        dialog.GetDlgItemText(1138, sizeShown);
        afx::testing::TypeText(dialog.GetDlgItem(1138), "18");
        afx::testing::SelectComboItem(dialog.GetDlgItem(1137), 2);  // bold
        afx::testing::PressButton(dialog, 1041);  // underline
        auto* colours = static_cast<CComboBox*>(dialog.GetDlgItem(1139));
        // The item is found by its text, with -1 to search from the top, so the test does not
        // depend on the order of the colours.
        afx::testing::SelectComboItem(colours, colours->FindStringExact(-1, "红色"));
        afx::testing::PressButton(dialog, IDOK);
    });
    CFontDialog dialog(&initial);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(sizeShown, CString("12"));
    // GetSize counts tenths of a point, so the typed 18 comes back as 180. The height keeps the
    // ratio of the starting values: 16 units for 12 points makes 24 for 18, negative as before.
    EXPECT_EQ(dialog.GetSize(), 180);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_FALSE(dialog.IsItalic());
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(initial.lfHeight, -24);  // written back into the caller's LOGFONT
    EXPECT_EQ(initial.lfWeight, 700);
}

TEST_F(CommonDialogTest, FontDialogRefusesASizeOutOfRange)
{
    std::vector<CString> messages;
    afx::testing::SetMessageBoxHook([&](const afx::testing::MessageBoxRecord& box) {
        messages.push_back(box.text);
        return IDOK;
    });
    // OK with size 0 brings up the message and leaves the dialog open. The driver then returns
    // without ending it, and DoModal reports that as IDCANCEL.
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        afx::testing::TypeText(dialog.GetDlgItem(1138), "0");
        afx::testing::PressButton(dialog, IDOK);
    });
    CFontDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The range is 1 to 1638, so 0 is the nearest whole number below it. A single message shows
    // that the refusal is reported once.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString("大小必须介于 1 和 1638 之间。"));
}

}  // namespace
