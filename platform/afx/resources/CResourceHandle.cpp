/*
 * Saves the current resource module and swaps in another, so nested guards must end in reverse
 * order of creation.
 */
#include "afx/resources/CResourceHandle.h"

#include "afx/resources/ResourceRegistry.h"

CResourceHandle::CResourceHandle(HINSTANCE module) : m_previous(AfxGetResourceHandle())
{
    AfxSetResourceHandle(module);
}

CResourceHandle::~CResourceHandle()
{
    AfxSetResourceHandle(m_previous);
}
