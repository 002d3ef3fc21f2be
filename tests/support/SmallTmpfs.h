#pragma once
// A file system of its own for a test, small enough to fill or made read-only for real (neither a
// permission nor a full disk can be arranged otherwise for root): a tmpfs mounted on a folder
// while the object lives. Mounting needs root; IsMounted() says whether it worked.

#include <sys/mount.h>

#include <string>

class SmallTmpfs {
public:
    // folder must exist; bytes: the file system's size.
    SmallTmpfs(std::string folder, unsigned long bytes) : m_folder(std::move(folder))
    {
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, Options(bytes).c_str()) == 0;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    [[nodiscard]] bool IsMounted() const { return m_mounted; }
    // From now on nothing in it can be written.
    bool MakeReadOnly() { return ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    static std::string Options(unsigned long bytes) { return "size=" + std::to_string(bytes) + ",mode=0755"; }

    std::string m_folder;
    bool m_mounted = false;
};
