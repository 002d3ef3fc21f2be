// The print road to a PDF file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "afx/frames/Printing.h"
#include "afx/gdi/CDC.h"

namespace {

// Prints through afx::PrintDocument with a hook that answers for the print dialog and names the
// output file. The tests then look at the result, at the callbacks that ran and at what is on
// disk. The hook must be set before the job starts, and each test takes it off again, as most of
// these hooks refer to its local variables. CountPages finds the pages by searching the raw bytes
// of the PDF, so it relies on the page entries being written as plain text.
int CountPages(const QByteArray& pdf)
{
    int pages = 0;
    // The search text is 11 characters long, so the one at at + 11 tells a page from the "/Type
    // /Pages" node that groups them, which is not counted.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

TEST(PrintingTest, OnePagePrintsToPdf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("页面.pdf")).toStdString();
    afx::SetPrintDialogHook([&](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = path;
        return answer;
    });

    std::vector<std::string> steps;
    int dpi = 0;
    CSize page;
    afx::PrintCallbacks callbacks;
    // This is the step that asks the dialog, and so the hook.
    callbacks.preparePrinting = [&](CPrintInfo* info) { return afx::DoPreparePrinting(info); };
    callbacks.beginPrinting = [&](CDC* dc, CPrintInfo*) {
        steps.push_back("begin");
        EXPECT_TRUE(dc->IsPrinting());
    };
    callbacks.prepareDC = [&](CDC*, CPrintInfo*) { steps.push_back("prepare"); };
    callbacks.print = [&](CDC* dc, CPrintInfo* info) {
        steps.push_back("print " + std::to_string(info->m_nCurPage));
        dpi = dc->GetDeviceCaps(LOGPIXELSY);
        page = CSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        // LOGPIXELSX is the number of pixels to an inch, so the frame sits half an inch in from
        // the sides and a quarter from top and bottom, whatever the printer's resolution.
        const int lx = dc->GetDeviceCaps(LOGPIXELSX);
        dc->Rectangle(lx / 2, dpi / 4, page.cx - lx / 2, page.cy - dpi / 4);
        dc->TextOut(lx, dpi, "打印 page");
    };
    callbacks.endPrinting = [&](CDC*, CPrintInfo*) { steps.push_back("end"); };

    ASSERT_TRUE(afx::PrintDocument(callbacks, "Geopane"));
    afx::SetPrintDialogHook({});
    // No page count: one page, as the view sets none.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "prepare", "print 1", "prepare", "end"}));
    EXPECT_GT(dpi, 96);
    EXPECT_GT(page.cy, page.cx);

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(CountPages(pdf), 1);
}

TEST(PrintingTest, CancelledDialogPrintsNothing)
{
    afx::SetPrintDialogHook([](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.accepted = false;
        return answer;
    });
    bool printed = false;
    afx::PrintCallbacks callbacks;
    // The other callbacks may stay empty: the last test prints a whole page with just this one.
    callbacks.print = [&](CDC*, CPrintInfo*) { printed = true; };
    EXPECT_FALSE(afx::PrintDocument(callbacks, "Geopane"));
    EXPECT_FALSE(printed);
    afx::SetPrintDialogHook({});
}

// Printing into a file where a FIFO is would block for ever: the job is refused, unprinted.
TEST(PrintingTest, AFileThatIsNoRegularFileIsNotPrintedInto)
{
    QTemporaryDir folder;
    const std::string fifo = folder.filePath(QStringLiteral("print.pdf")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    afx::SetPrintDialogHook([&](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = fifo;
        return answer;
    });
    bool printed = false;
    afx::PrintCallbacks callbacks;
    callbacks.print = [&](CDC*, CPrintInfo*) { printed = true; };
    EXPECT_FALSE(afx::PrintDocument(callbacks, "Geopane"));
    EXPECT_FALSE(printed);
    afx::SetPrintDialogHook({});
}

// A print whose file cannot be written to its end (a full disk; here a file size limit) fails
// with the reason and leaves the earlier file and the folder as they were; once it can be written,
// the whole page takes the earlier file's place.
TEST(PrintingTest, APageThatCannotBeWrittenWholeLeavesTheEarlierFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.pdf"));
    {
        // The block closes the file, so its text is on disk before printing starts.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    afx::SetPrintDialogHook([&](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = path.toStdString();
        return answer;
    });
    afx::PrintCallbacks callbacks;
    callbacks.print = [](CDC* dc, CPrintInfo*) {
        // Enough text to take the PDF past the limit of 1024 bytes set below; the first print has
        // to fail on its size.
        for (int line = 0; line < 200; ++line)
            dc->TextOut(100, 100 + 40 * line, "打印 page line");
    };
    std::string problem;
    // Starts as TRUE, so the FALSE expected below can come from the call alone.
    BOOL printed = TRUE;
    {
        // The limit holds just for this block, so the second print can write its whole file.
        const FileSizeLimit limit(1024);
        printed = afx::PrintDocument(callbacks, "Geopane", &problem);
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(problem,
              "无法写入打印文件 " + path.toStdString() + "：文件没有写完整（磁盘空间可能不足），原有的文件保持不变");
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    kept.close();
    // Hidden files are listed too, so a partly written file left beside the earlier one would show
    // up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"map.pdf"});

    problem.clear();
    // The same job with the same hook, now without the limit; success leaves the problem text
    // empty.
    EXPECT_TRUE(afx::PrintDocument(callbacks, "Geopane", &problem));
    afx::SetPrintDialogHook({});
    EXPECT_EQ(problem, "");
    // Opened again by name, because the object was closed above and has to read what now stands at
    // that path.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"map.pdf"});
}

}  // namespace
