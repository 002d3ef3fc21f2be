#pragma once
// The layer file paths of a project file. A file inside the project folder is stored relative
// to it, so that a copied or moved project works on its own files and never on the original's;
// a file elsewhere keeps its absolute path.

#include "afx/core/CString.h"

#include <vector>

class ProjectFilePaths {
public:
    // folder: the project folder, absolute.
    explicit ProjectFilePaths(const CString& folder);

    // The path as the project file stores it.
    [[nodiscard]] CString Stored(const CString& path) const;
    // The stored paths as absolute ones, in their order (an empty path stays empty). Older project
    // files stored absolute paths: one inside this folder is its file, and so is one inside the
    // folder the project was saved in when this folder holds the same file there. That folder is
    // known from the layer files of its Map folder that this one's Map folder holds too, when they
    // name one folder only.
    [[nodiscard]] std::vector<CString> Resolved(const std::vector<CString>& stored) const;
    // Whether a clean absolute path lies inside the folder (no link is followed).
    [[nodiscard]] bool Inside(const CString& path) const;

private:
    CString m_folder;
};
