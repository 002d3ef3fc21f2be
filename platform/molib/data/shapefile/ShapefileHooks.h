#pragma once
// File hooks for shapelib: the files we chose, through BufferedFile.

#include <shapefil.h>

#include <string>
#include <vector>

namespace moLib {

// shapelib derives sibling names itself (lower case first); while a ShapefileHooks is alive on a
// thread, a name it asks for that matches one of ours ignoring case opens ours instead. shapelib
// does not report failed writes, so the hooks remember them: check Failed() after closing.
class ShapefileHooks {
public:
    explicit ShapefileHooks(std::vector<std::string> paths = {});
    ~ShapefileHooks();
    ShapefileHooks(const ShapefileHooks&) = delete;
    ShapefileHooks& operator=(const ShapefileHooks&) = delete;

    [[nodiscard]] SAHooks* Hooks() noexcept { return &m_hooks; }
    [[nodiscard]] bool Failed() const noexcept { return m_failed; }

private:
    friend struct HookCalls;
    SAHooks m_hooks{};
    std::vector<std::string> m_paths;
    bool m_failed = false;
    ShapefileHooks* m_previous;
};

}  // namespace moLib
