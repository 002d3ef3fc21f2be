/*
 * Routes shapelib's file access through BufferedFile objects, which pass through the C interface
 * cast to SAFile. The callbacks get no context argument, so a thread-local pointer tells them
 * which ShapefileHooks is current: the constructor sets it and the destructor puts the previous
 * one back. Hooks must therefore end on the thread that made them, in the reverse order of their
 * creation.
 */
#include "molib/data/shapefile/ShapefileHooks.h"

#include "molib/data/shapefile/BufferedFile.h"

#include <cstdio>
#include <strings.h>
#include <unistd.h>

namespace moLib {

namespace {

thread_local ShapefileHooks* t_current = nullptr;

BufferedFile* FileOf(SAFile file)
{
    return reinterpret_cast<BufferedFile*>(file);
}

}  // namespace

// The C callbacks; they reach the hooks alive on this thread.
struct HookCalls {
    // The failure is charged to the hooks current at the time of the call, not to those under
    // which the file was opened.
    static void Fail()
    {
        if (t_current)
            t_current->m_failed = true;
    }

    static SAFile Open(const char* filename, const char* access)
    {
        std::string path = filename;
        if (t_current) {
            // Without a match the name shapelib asked for is opened as it stands; of several
            // matches the last wins.
            for (const std::string& chosen : t_current->m_paths) {
                if (strcasecmp(chosen.c_str(), filename) == 0)
                    path = chosen;
            }
        }
        return reinterpret_cast<SAFile>(BufferedFile::Open(path, access));
    }
    static SAOffset Read(void* p, SAOffset size, SAOffset count, SAFile file)
    {
        // Whole items are reported, as fread does: 10 bytes read with a size of 4 give 2. A size
        // of 0 must not reach the division.
        return size == 0 ? 0 : FileOf(file)->Read(p, size * count) / size;
    }
    static SAOffset Write(void* p, SAOffset size, SAOffset count, SAFile file)
    {
        const std::size_t written = FileOf(file)->Write(p, size * count);
        if (written != size * count)
            Fail();
        return size == 0 ? 0 : written / size;
    }
    static SAOffset Seek(SAFile file, SAOffset offset, int whence)
    {
        return FileOf(file)->Seek(static_cast<off_t>(offset), whence) ? 0 : static_cast<SAOffset>(-1);
    }
    static SAOffset Tell(SAFile file) { return static_cast<SAOffset>(FileOf(file)->Tell()); }
    static int Flush(SAFile file)
    {
        if (FileOf(file)->Flush())
            return 0;
        Fail();
        return EOF;
    }
    static int Close(SAFile file)
    {
        BufferedFile* buffered = FileOf(file);
        // The result is kept before the object is deleted; the handle is gone whether closing
        // succeeded or not.
        const bool ok = buffered->Close();
        delete buffered;
        if (!ok)
            Fail();
        return ok ? 0 : EOF;
    }
    static int Remove(const char* filename) { return ::unlink(filename); }
    static void Error(const char*) {}  // problems surface through return values and Failed()
};

ShapefileHooks::ShapefileHooks(std::vector<std::string> paths) : m_paths(std::move(paths)), m_previous(t_current)
{
    SASetupDefaultHooks(&m_hooks);
    m_hooks.FOpen = HookCalls::Open;
    m_hooks.FRead = HookCalls::Read;
    m_hooks.FWrite = HookCalls::Write;
    m_hooks.FSeek = HookCalls::Seek;
    m_hooks.FTell = HookCalls::Tell;
    m_hooks.FFlush = HookCalls::Flush;
    m_hooks.FClose = HookCalls::Close;
    m_hooks.Remove = HookCalls::Remove;
    m_hooks.Error = HookCalls::Error;
    t_current = this;
}

ShapefileHooks::~ShapefileHooks()
{
    t_current = m_previous;
}

}  // namespace moLib
