#pragma once
// The file a print job into a file writes. The printer's PDF engine reports no write error (a
// full disk leaves a document cut short, without its trailer, and the job looks done), so the
// pages go to a temporary file beside the chosen one, which takes its place only once the
// document in it is whole; until then an earlier file of that name stays as it was.

#include <QString>
#include <string>

class QPrinter;

namespace afx {

class PrintFile {
public:
    PrintFile() = default;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~PrintFile();

    // Points the printer at a new temporary file beside its output file; false when none can be
    // made there (the folder is missing or may not be written).
    bool Begin(QPrinter& printer);
    // Once the printer's painter has ended: the chosen file replaced by the whole document. Else
    // false with the reason for the user, naming the file; the temporary file goes with this object.
    bool Commit(std::string& problem);

private:
    QString m_target;
    QString m_temporary;
};

}  // namespace afx
