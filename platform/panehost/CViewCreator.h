#pragma once
// Base of a plug-in's view creator: the host constructs one per plug-in, registers it
// with its application once and asks it for one window per CreateView.

#include "afx/core/CString.h"

class CMultiDocTemplate;
class CViewBase;
class CWinApp;

class CViewCreator {
public:
    explicit CViewCreator(CString& viewType);
    virtual ~CViewCreator();
    CViewCreator(const CViewCreator&);
    CViewCreator& operator=(const CViewCreator&);

    virtual bool Register(CWinApp* app) = 0;
    virtual CViewBase* CreateView(const char* title) = 0;

    // The key by which the host knows this kind of view.
    const CString& GetViewType() const { return m_strViewType; }

    // Views created by every creator of the process.
    static int m_nViews;

protected:
    // The template the plug-in registers; null until Register sets it. The host's
    // application owns it once it is added.
    CMultiDocTemplate* m_pDocTemplate = nullptr;

private:
    CString m_strViewType;
};

// The symbol a plug-in library exports so that a host loading it with dlopen can make
// its creator: extern "C" CViewCreator* CreateViewCreator(); the host deletes the creator.
using CreateViewCreatorFn = CViewCreator* (*)();
inline constexpr const char* kCreateViewCreatorSymbol = "CreateViewCreator";
