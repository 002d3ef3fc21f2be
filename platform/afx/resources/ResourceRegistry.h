#pragma once
// The process-wide registry of resource modules and the look-ups by id.
//
// Each executable or shared library that calls geopane_add_resources() in its
// CMakeLists carries a generated .cpp with the bytes of its table and image
// files; a static object there registers the module when the binary loads
// (and unregisters it when it unloads). The tables are parsed and checked at
// registration; problems are kept as "<file>:<line>: <problem>" and the
// refused tables are left out. The application's start-up shows
// ResourceLoadErrors() and refuses to start when there are any.
//
// A module handle (HINSTANCE) names a module. Look-ups search the current
// resource module first (AfxSetResourceHandle, CResourceHandle), then the
// other modules in load order: the application's resource chain.

#include "afx/core/Types.h"
#include "afx/resources/ResourceTables.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// HINSTANCE points at one of these (see afx::ResourceModule).
struct ResourceModuleTag {};

namespace afx {

class ResourceModule : public ResourceModuleTag {
public:
    ResourceModule(std::string name, ResourceTables tables, std::vector<std::string> errors, bool application);

    const std::string& Name() const { return m_name; }
    const ResourceTables& Tables() const { return m_tables; }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // True for the module of an executable: AfxGetInstanceHandle answers it.
    bool IsApplication() const { return m_application; }

private:
    std::string m_name;
    ResourceTables m_tables;
    std::vector<std::string> m_errors;
    bool m_application;
};

// One embedded file as the generated code hands it over.
struct EmbeddedFile {
    const char* name;  // path relative to the source tree, '/' separated
    const unsigned char* data;
    std::size_t size;
};

// Parses the module's table files (names ending in ".res"), resolves their
// image files among the other files, and adds the module at the end of the
// load order. The file bytes must outlive the registration. Table problems
// are recorded in the module, never thrown.
HINSTANCE RegisterResourceModule(std::string_view name, std::span<const EmbeddedFile> files, bool application);
// Removes a module (when its binary unloads); the current module falls back
// to the instance module when it was this one.
void UnregisterResourceModule(HINSTANCE module);

const ResourceModule* ModuleFromHandle(HINSTANCE module);
// Null when no module of that name is loaded.
HINSTANCE ModuleByName(std::string_view name);
// Every problem of every loaded module, in load order.
std::vector<std::string> ResourceLoadErrors();

// Look-ups through the resource chain; null when no module has the id.
const DialogTemplate* FindDialogTemplate(UINT id);
const std::string* FindStringResource(UINT id);
const MenuResource* FindMenu(UINT id);
const AcceleratorTable* FindAccelerators(UINT id);
const ToolbarResource* FindToolbar(UINT id);
const ImageResource* FindBitmap(UINT id);
const ImageResource* FindIcon(UINT id);
const ImageResource* FindCursor(UINT id);

}  // namespace afx

// The current module for look-ups; until one is set, the instance module.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The application's module: the first executable module registered, else the
// first module loaded; null when none is loaded.
HINSTANCE AfxGetInstanceHandle();
