#pragma once
// The application object: main window, document templates, profile settings and the
// last word on commands and pre-translated messages.

#include <memory>
#include <vector>

#include "afx/core/CCmdTarget.h"
#include "afx/core/CString.h"
#include "afx/window/Cursors.h"

class CDocTemplate;
class CWnd;
class QSettings;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Templates are owned by the application once added.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& DocTemplates() const { return m_templates; }

    // Profile: one section/entry store per application on QSettings.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    void SetRegistryKey(LPCTSTR lpszRegistryKey);

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    const char* m_pszAppName = nullptr;

    // The host's application: the first one made in the process.
    static CWinApp* Primary();

private:
    QSettings& Settings();

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<QSettings> m_settings;
    CString m_registryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
