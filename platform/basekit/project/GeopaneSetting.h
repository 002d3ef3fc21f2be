#pragma once
// The saved state of one map window: its title, restored rectangle, show state, active
// flag and its layers in drawing order. Both records describe their keyed members
// (CClassDescribe), which is what the project file stores them by.

#include "afx/core/CString.h"
#include "basekit/project/CClassDescribe.h"

#include <list>

struct struct_RECTSETTING {
    struct_RECTSETTING();
    struct_RECTSETTING(const struct_RECTSETTING& other);
    struct_RECTSETTING& operator=(const struct_RECTSETTING& other);

    CString m_strName;
    double m_dLeft = 0.0;
    double m_dRight = 0.0;
    double m_dTop = 0.0;
    double m_dBottom = 0.0;
    CClassDescribe m_describe;  // "left", "right", "top", "bottom"

private:
    void Describe();
};

struct struct_GEOPANESETTING {
    struct_GEOPANESETTING();
    struct_GEOPANESETTING(const struct_GEOPANESETTING& other);
    struct_GEOPANESETTING& operator=(const struct_GEOPANESETTING& other);

    CString m_strName;
    std::list<CString> m_lstLayerNames;
    struct_RECTSETTING m_rcNormal;
    int m_nState = 1;  // SW_SHOWNORMAL 1, SW_SHOWMINIMIZED 2, SW_SHOWMAXIMIZED 3
    bool m_bIsActiveView = false;
    CClassDescribe m_describe;  // "NAME", "state", "IsActiveView"

private:
    void Describe();
};

bool operator==(const struct_RECTSETTING& a, const struct_RECTSETTING& b);
bool operator==(const struct_GEOPANESETTING& a, const struct_GEOPANESETTING& b);
