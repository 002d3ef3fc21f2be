// A plug-in with its own resource module, loaded by ResourceTest with dlopen.
#include "afx/resources/CResourceHandle.h"
#include "afx/resources/ResourceRegistry.h"

// Caption of dialog id as the plug-in's own code sees it, or null.
extern "C" [[gnu::visibility("default")]] const char* ResourcePluginDialogCaption(UINT id)
{
    CResourceHandle resourceHandle;
    const afx::DialogTemplate* dialog = afx::FindDialogTemplate(id);
    return dialog ? dialog->caption.c_str() : nullptr;
}
