/*
 * Keeps one process-wide list of resource modules and answers look-ups by id across it.
 * Registration parses a module's table files into a single ResourceTables, then appends the
 * module, whose address becomes the HINSTANCE callers hold. The Find functions go through
 * FindInChain, which tries the current module before the others. The helpers that take a Registry
 * expect their caller to hold its lock, because a std::mutex must not be locked twice by the same
 * thread.
 */
#include "afx/resources/ResourceRegistry.h"

#include "afx/resources/ResourceImages.h"
#include "afx/resources/ResourceParser.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace afx {
namespace {

// Modules in load order and the current one. Registration may come from a
// loader thread (dlopen), so every access holds the lock.
struct Registry {
    std::mutex mutex;
    // Held by pointer so that a module keeps its address when the vector grows; handles and
    // look-up results point into it.
    std::vector<std::unique_ptr<ResourceModule>> modules;
    HINSTANCE current = nullptr;  // null: the instance module
};

Registry& TheRegistry()
{
    // Built on first use, so a static object that registers a module while its binary loads finds
    // it ready whatever the initialisation order.
    static Registry registry;
    return registry;
}

// An unchecked downcast: the handle must be null, which stays null, or the address of a
// ResourceModule.
const ResourceModule* AsModule(HINSTANCE module)
{
    return static_cast<const ResourceModule*>(module);
}

// With a library A, an application B and a library C loaded in that order the answer is B; without
// B it is A.
HINSTANCE InstanceModule(const Registry& registry)
{
    auto it = std::find_if(registry.modules.begin(), registry.modules.end(),
                           [](const auto& module) { return module->IsApplication(); });
    if (it != registry.modules.end())
        return it->get();
    return registry.modules.empty() ? nullptr : registry.modules.front().get();
}

HINSTANCE CurrentModule(const Registry& registry)
{
    return registry.current ? registry.current : InstanceModule(registry);
}

// The current module first, then the others in load order.
template <class T>
const T* FindInChain(std::map<UINT, T> ResourceTables::*table, UINT id)
{
    // The member pointer selects which map to search, so one body serves all the resource kinds.
    // The result points into the module's own map and is used after the lock is released, so it
    // holds only until that module is unregistered.
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const ResourceModule* current = AsModule(CurrentModule(registry));
    auto find = [&](const ResourceModule* module) -> const T* {
        const std::map<UINT, T>& entries = module->Tables().*table;
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    };
    if (current)
        if (const T* found = find(current))
            return found;
    // The current module has already been searched, so it is skipped here. If id 3102 exists in A
    // and B and B is current, B's entry wins although A was loaded first.
    for (const auto& module : registry.modules)
        if (module.get() != current)
            if (const T* found = find(module.get()))
                return found;
    return nullptr;
}

bool IsTableFile(std::string_view name)
{
    return name.ends_with(".res");
}

}  // namespace

ResourceModule::ResourceModule(std::string name, ResourceTables tables, std::vector<std::string> errors,
                               bool application)
    : m_name(std::move(name)), m_tables(std::move(tables)), m_errors(std::move(errors)), m_application(application)
{}

HINSTANCE RegisterResourceModule(std::string_view name, std::span<const EmbeddedFile> files, bool application)
{
    auto bytesOf = [](const EmbeddedFile& file) {
        return std::string_view(reinterpret_cast<const char*>(file.data), file.size);
    };
    // Paths are compared exactly. The view refers to the embedded bytes rather than a copy, which
    // is why these must outlive the registration.
    ResourceFileLookup lookup = [&](std::string_view path) -> std::optional<std::string_view> {
        for (const EmbeddedFile& file : files)
            if (path == file.name)
                return bytesOf(file);
        return std::nullopt;
    };
    // Shared by all table files of the module, so an id repeated in a second file is noticed.
    ResourceTables tables;
    std::vector<std::string> errors;
    for (const EmbeddedFile& file : files)
        if (IsTableFile(file.name))
            ParseResourceText(bytesOf(file), file.name, tables, errors, lookup);

    // Parsing is finished by now, so the lock covers only the name check and the append.
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    bool taken = std::any_of(registry.modules.begin(), registry.modules.end(),
                             [&](const auto& module) { return module->Name() == name; });
    // A repeated name is recorded as an error but the module is still added and gets its own
    // handle; ModuleByName keeps answering the earlier one.
    if (taken)
        errors.push_back(std::string(name) + ": a resource module of this name is already loaded");
    registry.modules.push_back(
        std::make_unique<ResourceModule>(std::string(name), std::move(tables), std::move(errors), application));
    return registry.modules.back().get();
}

void UnregisterResourceModule(HINSTANCE module)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Must be reset before the module is destroyed, or the next look-up would go through a
    // dangling handle.
    if (registry.current == module)
        registry.current = nullptr;
    std::erase_if(registry.modules, [&](const auto& entry) { return entry.get() == module; });
    // Called with the registry lock held, so it must not call back into the look-ups.
    ForgetDecodedImages();
}

// Takes no lock and does not consult the registry, so the handle must belong to a module that is
// still loaded.
const ResourceModule* ModuleFromHandle(HINSTANCE module)
{
    return AsModule(module);
}

HINSTANCE ModuleByName(std::string_view name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = std::find_if(registry.modules.begin(), registry.modules.end(),
                           [&](const auto& module) { return module->Name() == name; });
    return it == registry.modules.end() ? nullptr : it->get();
}

std::vector<std::string> ResourceLoadErrors()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Copied under the lock, so the list stays usable after a module unloads.
    std::vector<std::string> errors;
    for (const auto& module : registry.modules)
        errors.insert(errors.end(), module->Errors().begin(), module->Errors().end());
    return errors;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    return FindInChain(&ResourceTables::dialogs, id);
}

const std::string* FindStringResource(UINT id)
{
    return FindInChain(&ResourceTables::strings, id);
}

const MenuResource* FindMenu(UINT id)
{
    return FindInChain(&ResourceTables::menus, id);
}

const AcceleratorTable* FindAccelerators(UINT id)
{
    return FindInChain(&ResourceTables::accelerators, id);
}

const ToolbarResource* FindToolbar(UINT id)
{
    return FindInChain(&ResourceTables::toolbars, id);
}

const ImageResource* FindBitmap(UINT id)
{
    return FindInChain(&ResourceTables::bitmaps, id);
}

const ImageResource* FindIcon(UINT id)
{
    return FindInChain(&ResourceTables::icons, id);
}

const ImageResource* FindCursor(UINT id)
{
    return FindInChain(&ResourceTables::cursors, id);
}

}  // namespace afx

HINSTANCE AfxGetResourceHandle()
{
    afx::Registry& registry = afx::TheRegistry();
    std::lock_guard lock(registry.mutex);
    return afx::CurrentModule(registry);
}

void AfxSetResourceHandle(HINSTANCE module)
{
    afx::Registry& registry = afx::TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Null goes back to the instance module. Any other handle is stored as given and dereferenced
    // by later look-ups, so it must name a registered module.
    registry.current = module;
}

HINSTANCE AfxGetInstanceHandle()
{
    afx::Registry& registry = afx::TheRegistry();
    std::lock_guard lock(registry.mutex);
    return afx::InstanceModule(registry);
}
