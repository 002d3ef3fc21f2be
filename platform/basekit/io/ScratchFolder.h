#pragma once
// A fresh folder of our own for work in progress, made inside a given folder (so that what is
// finished in it can be renamed into that folder) and removed with its contents at the end.

#include "afx/core/CString.h"

namespace basekit {

class ScratchFolder {
public:
    // Makes "<parent>/<prefix>XXXXXX" with a unique ending, readable by the user alone.
    ScratchFolder(const CString& parent, const CString& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made; ErrorText then says why.
    [[nodiscard]] const CString& Path() const { return m_path; }
    [[nodiscard]] const CString& ErrorText() const { return m_error; }

private:
    CString m_path;
    CString m_error;
};

}  // namespace basekit
