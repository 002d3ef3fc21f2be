/*
 * Keeps a process-wide list of application objects in order of construction and treats the front
 * one as primary. The primary receives pre-translated messages and answers the AfxGet functions;
 * when it is destroyed the next in line takes over. Profile calls share one QSettings store,
 * opened on first use and named after the registry key and application name.
 */
#include "afx/core/CWinApp.h"

#include <QSettings>
#include <algorithm>

#include "afx/core/ProductCaption.h"
#include "afx/frames/CDocTemplate.h"
#include "afx/window/PreTranslateFilter.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

std::vector<CWinApp*>& applications()
{
    // Built inside the first application's constructor, so it is ready for global application
    // objects and outlives them at exit.
    static std::vector<CWinApp*> apps;
    return apps;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName ? lpszAppName : kProductCaption)
{
    // Points into m_strAppName's buffer, so it must be set again if that string changes.
    m_pszAppName = m_strAppName.GetString();
    applications().push_back(this);
    if (applications().size() == 1)
        afx::SetApplicationPreTranslate([this](MSG* msg) { return PreTranslateMessage(msg); });
}

CWinApp::~CWinApp()
{
    auto& apps = applications();
    // Decided before the erase, since afterwards front() is already the successor.
    const bool primary = !apps.empty() && apps.front() == this;
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
    if (primary)
        afx::SetApplicationPreTranslate(apps.empty() ? std::function<BOOL(MSG*)>() : [app = apps.front()](MSG* msg) {
            return app->PreTranslateMessage(msg);
        });
}

CWinApp* CWinApp::Primary()
{
    return applications().empty() ? nullptr : applications().front();
}

BOOL CWinApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Takes ownership of pTemplate, so the caller must not delete it. Null is ignored.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    // Drops the open store so that the next profile call opens one under the new key. Values
    // already written stay in the old store.
    m_settings.reset();
}

QSettings& CWinApp::Settings()
{
    if (!m_settings) {
        const QString organisation = m_registryKey.IsEmpty() ? QStringLiteral("Geopane") : m_registryKey.ToQString();
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation,
                                                 m_strAppName.ToQString());
    }
    return *m_settings;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    const QString key = QString::fromUtf8(lpszSection) + QLatin1Char('/') + QString::fromUtf8(lpszEntry);
    bool ok = false;
    const int value = Settings().value(key).toInt(&ok);
    // A missing or non-numeric value gives nDefault. Negative numbers wrap in the unsigned result,
    // so callers cast back to int.
    return static_cast<UINT>(ok ? value : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    Settings().setValue(QString::fromUtf8(lpszSection) + QLatin1Char('/') + QString::fromUtf8(lpszEntry), nValue);
    // Writes to disk now, so that status() below can report a failed write.
    Settings().sync();
    return Settings().status() == QSettings::NoError;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const QString key = QString::fromUtf8(lpszSection) + QLatin1Char('/') + QString::fromUtf8(lpszEntry);
    const QVariant value = Settings().value(key);
    if (!value.isValid())
        return CString(lpszDefault ? lpszDefault : "");
    return CString::FromQString(value.toString());
}

// A null lpszValue deletes the entry, after which GetProfileString returns its default; an empty
// string is stored as a value.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    const QString key = QString::fromUtf8(lpszSection) + QLatin1Char('/') + QString::fromUtf8(lpszEntry);
    if (lpszValue)
        Settings().setValue(key, QString::fromUtf8(lpszValue));
    else
        Settings().remove(key);
    Settings().sync();
    return Settings().status() == QSettings::NoError;
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursorById(nIDResource);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // The leading :: selects the free function; without it this method would call itself forever.
    return ::LoadStandardCursor(lpszCursorName);
}

CWinApp* AfxGetApp()
{
    return CWinApp::Primary();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : kProductCaption;
}
