#pragma once
// The print road of a view (File > Print): the view's printing overrides are handed to
// PrintDocument as callbacks, which runs them in the classic order on a printer DC:
//   preparePrinting (normally the view's DoPreparePrinting: the print dialog),
//   beginPrinting, then per page prepareDC and print, and endPrinting.
// Without a page count (maximum page unknown) one page is printed.
//
// Headless runs answer the print dialog with a hook, which can send the job to a PDF file.

#include <functional>
#include <string>

#include "afx/frames/CPrintInfo.h"

class CDC;

namespace afx {

struct PrintCallbacks {
    std::function<BOOL(CPrintInfo*)> preparePrinting;
    std::function<void(CDC*, CPrintInfo*)> beginPrinting;
    std::function<void(CDC*, CPrintInfo*)> prepareDC;
    std::function<void(CDC*, CPrintInfo*)> print;
    std::function<void(CDC*, CPrintInfo*)> endPrinting;
};

// Prints a document; FALSE when preparation was cancelled, the printer failed or the job goes to
// a file whose path holds something other than a regular file (a folder, a FIFO, a device).
// A job into a file replaces the file only once the document is whole (PrintFile.h); when it
// cannot be written, FALSE with the reason for the user in fileProblem.
BOOL PrintDocument(const PrintCallbacks& callbacks, const char* documentName, std::string* fileProblem = nullptr);

// Shows the print dialog (or asks the hook) and stores the chosen printer and page range
// in pInfo; FALSE when cancelled. m_bDirect skips the dialog and uses the default printer.
BOOL DoPreparePrinting(CPrintInfo* pInfo);

// The answer of the print dialog in headless runs.
struct PrintDialogAnswer {
    bool accepted = true;
    std::string pdfFile;  // UTF-8 path; empty: the default printer
    UINT fromPage = 1;
    UINT toPage = 0xFFFF;
};
using PrintDialogHook = std::function<PrintDialogAnswer(const CPrintInfo&)>;
// While set, DoPreparePrinting asks the hook instead of showing the dialog.
void SetPrintDialogHook(PrintDialogHook hook);

}  // namespace afx
