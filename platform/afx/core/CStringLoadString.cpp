/*
 * Fills a string from the resource lookup, leaving the old contents untouched when the id is not
 * found.
 */
#include "afx/core/CString.h"

#include "afx/resources/ResourceRegistry.h"

BOOL CString::LoadString(UINT nID)
{
    const std::string* text = afx::FindStringResource(nID);
    if (!text)
        return FALSE;
    m_str = *text;
    return TRUE;
}
