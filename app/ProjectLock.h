#pragma once
// The lock a run holds on a project while the project is open in it and may be saved. A run reads
// project.json when it opens the project and writes its own view of it when it saves, so a second
// such run on the same project would overwrite what the first one saved (its map windows, its
// settings). The lock is an advisory lock (flock) on project.json.lock beside project.json: the
// system drops it with the process that holds it, so a run that was killed never leaves the
// project locked. The file stays when the lock goes (removing it would let two runs lock two
// different files); it names the process of the run that took the lock last.

#include <sys/types.h>

#include "afx/core/CString.h"

class ProjectLock {
public:
    static constexpr const char* kFileName = "project.json.lock";

    // Locks the project in folder. Without a lock when the folder cannot hold the lock file (it is
    // missing, or may not be written: nothing can be saved there either) or its file system has no
    // locks.
    explicit ProjectLock(const CString& folder);
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Another run holds the project: why it is not opened, for the user; empty otherwise.
    const CString& Refusal() const { return m_refusal; }
    // This object holds the lock of the project in folder.
    bool Locks(const CString& folder) const;

private:
    int m_fd = -1;  // open while the lock is held
    dev_t m_device = 0;
    ino_t m_inode = 0;
    CString m_refusal;
};
