/*
 * Open maps a regular file for reading and the destructor unmaps it, so a span from Bytes must not
 * outlive the object.
 */
#include "molib/data/shapefile/MappedFile.h"

#include "afx/core/RegularFile.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace moLib {

MappedFile::~MappedFile()
{
    if (m_data)
        munmap(const_cast<std::uint8_t*>(m_data), m_size);
}

bool MappedFile::Open(const std::string& path)
{
    std::string ignored;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path, ignored);
    struct stat info {};
    if (!file || fstat(file->Descriptor(), &info) != 0)
        return false;
    // mmap refuses a length of 0, so an empty file succeeds with m_data left null, which the
    // destructor checks.
    if (info.st_size > 0) {
        void* data =
            mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, file->Descriptor(), 0);
        if (data == MAP_FAILED)
            return false;
        m_data = static_cast<const std::uint8_t*>(data);
        m_size = static_cast<std::size_t>(info.st_size);
    }
    return true;
}

}  // namespace moLib
