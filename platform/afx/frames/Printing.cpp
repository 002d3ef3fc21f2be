/*
 * Takes a print job from the dialog to the finished output. PrintDocument has preparation fill a
 * CPrintInfo with a printer and page range, redirects file output through a PrintFile, runs the
 * page loop and commits the file last. DoPreparePrinting is the default preparation, and its
 * process-wide hook takes precedence over both the dialog and m_bDirect.
 */
#include "afx/frames/Printing.h"

#include <QPrintDialog>
#include <QPrinter>

#include "afx/core/FileKind.h"
#include "afx/frames/PrintFile.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/DeviceContextData.h"

namespace afx {

namespace {

PrintDialogHook& Hook()
{
    // Being local to the function, it is constructed on first use, so setting it early during
    // start-up works.
    static PrintDialogHook hook;
    return hook;
}

// A DC on the printer's pages; the driver starts new pages on it.
class PrinterDC : public CDC {
public:
    explicit PrinterDC(QPrinter* printer)
    {
        auto context = DeviceContextTag::OnDevice(SurfaceKind::Printer, printer);
        context->paperSize = printer->paperRect(QPrinter::DevicePixel).size().toSize();
        // Distance from the paper's corner to the printable area, in device pixels.
        context->pageOffset = printer->pageRect(QPrinter::DevicePixel).topLeft().toPoint() -
                              printer->paperRect(QPrinter::DevicePixel).topLeft().toPoint();
        Own(context.release());
    }
};

// Runs the page callbacks on a DC of the printer, whose painter ends with it; FALSE when the
// printer could not be started.
BOOL PrintPages(const PrintCallbacks& callbacks, CPrintInfo& info)
{
    QPrinter* printer = info.m_printer.get();
    PrinterDC dc(printer);
    if (!dc.GetPainter())
        return FALSE;
    if (callbacks.beginPrinting)
        callbacks.beginPrinting(&dc, &info);

    // Read after beginPrinting, so that an override there can still set the page count. A request
    // for 2 to 9 in a document of 1 to 5 prints 2 to 5; a request starting at 7 prints nothing,
    // yet endPrinting still runs.
    const UINT first = std::max(info.m_nFromPage, info.m_nMinPage);
    const UINT last = std::min(info.m_nToPage, info.m_nMaxPage);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    for (UINT number = first; number <= last; ++number) {
        info.m_nCurPage = number;
        // Set again for each page so that prepareDC can clear it to end the job. It is tested
        // before newPage, so stopping leaves no blank page behind.
        info.m_bContinuePrinting = TRUE;
        if (callbacks.prepareDC)
            callbacks.prepareDC(&dc, &info);
        // With no known last page only the first is printed, whatever the view's override does.
        if (info.m_nMaxPage == 0xFFFF && number != first)
            info.m_bContinuePrinting = FALSE;
        if (!info.m_bContinuePrinting)
            break;
        // The printer starts with its first page open, so a new one is needed only between pages.
        if (number != first)
            printer->newPage();
        // Assigned after prepareDC, which therefore still sees the previous page's rectangle.
        info.m_rectDraw = CRect(0, 0, page.width(), page.height());
        if (callbacks.print)
            callbacks.print(&dc, &info);
    }
    if (callbacks.endPrinting)
        callbacks.endPrinting(&dc, &info);
    return TRUE;
}

}  // namespace

void SetPrintDialogHook(PrintDialogHook hook)
{
    Hook() = std::move(hook);
}

BOOL DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (Hook()) {
        const PrintDialogAnswer answer = Hook()(*pInfo);
        if (!answer.accepted)
            return FALSE;
        if (!answer.pdfFile.empty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromUtf8(answer.pdfFile.c_str()));
        }
        pInfo->m_nFromPage = answer.fromPage;
        pInfo->m_nToPage = answer.toPage;
    }
    else if (!pInfo->m_bDirect) {
        QPrintDialog dialog(printer.get());
        dialog.setMinMax(static_cast<int>(pInfo->m_nMinPage), static_cast<int>(pInfo->m_nMaxPage));
        if (dialog.exec() != QDialog::Accepted)
            return FALSE;
        // For other choices the range keeps its earlier values, and PrintPages limits it to the
        // minimum and maximum page.
        if (printer->printRange() == QPrinter::PageRange) {
            pInfo->m_nFromPage = static_cast<UINT>(printer->fromPage());
            pInfo->m_nToPage = static_cast<UINT>(printer->toPage());
        }
    }
    // Stored only on acceptance, so a cancelled job leaves m_printer as it was.
    pInfo->m_printer = std::move(printer);
    return TRUE;
}

BOOL PrintDocument(const PrintCallbacks& callbacks, const char* documentName, std::string* fileProblem)
{
    CPrintInfo info;
    const BOOL prepared = callbacks.preparePrinting ? callbacks.preparePrinting(&info) : DoPreparePrinting(&info);
    // A preparePrinting callback may answer TRUE without choosing a printer, which also ends the
    // job here.
    if (!prepared || !info.m_printer)
        return FALSE;
    QPrinter* printer = info.m_printer.get();
    // Both this and the target check need the user's file name, which Begin replaces with the
    // temporary one.
    const bool toFile = !printer->outputFileName().isEmpty();
    // Printing to a file writes it in place: a FIFO there would block, a device swallow the pages.
    if (toFile && !OutputTargetProblem(printer->outputFileName().toStdString()).empty())
        return FALSE;
    // Lives until the function returns, so each early exit below removes the temporary file
    // through its destructor.
    PrintFile file;
    if (toFile && !file.Begin(*printer))
        return FALSE;
    if (documentName)
        printer->setDocName(QString::fromUtf8(documentName));
    // The painter ends inside this call, so the document is complete before Commit reads it.
    if (!PrintPages(callbacks, info))
        return FALSE;
    std::string problem;
    if (toFile && !file.Commit(problem)) {
        if (fileProblem)
            *fileProblem = problem;
        return FALSE;
    }
    return TRUE;
}

}  // namespace afx
