#pragma once
// CProject: a project folder and what it records: the IE table, the events, the layer
// settings and the saved map windows, kept in "<folder>/project.json". The project
// database is "<folder>/Data/quorlog.mdb" and the layer shapefiles live in "<folder>/Map".
//
// g_project is the open project (GetPath is empty while none is open); g_sysProject is
// the system-wide project in the user's configuration folder, whose IE table and events
// are the defaults a new project starts from.

#include "afx/core/CString.h"
#include "basekit/project/CEvents.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CParameters.h"
#include "basekit/project/GeopaneSetting.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CProject {
public:
    static constexpr const char* kProjectFileName = "project.json";

    CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;
    ~CProject();

    // Opens the project in `strFolder`. A folder without project file is a new project
    // that starts from the system project's IEs and events. A project file that cannot be
    // read fails with the reason; the file is left as it is and this object unchanged.
    bool Open(const CString& strFolder, CString* pError);
    // Whether Open would open the project in `strFolder`, with its reason when not; this object
    // stays as it is.
    bool CanOpen(const CString& strFolder, CString* pError) const;
    // Makes the folder with Data/ and Map/ and writes a new project file.
    bool Create(const CString& strFolder, CString* pError);
    // Writes the project file atomically; clears the modified flag on success.
    bool Save(CString* pError);
    // Back to "no project": empty path, the system project's IEs and events, no settings.
    void Close();

    // The project folder, empty when none is open.
    const CString& GetPath() const { return m_strPath; }
    CString GetProjectFilePath() const;
    CString GetDatabasePath() const;
    CString GetMapFolder() const;

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified ? TRUE : FALSE; }
    // Set while a long operation must not let the project close.
    BOOL m_bCloseLocked = FALSE;
    // Custom code groups are defined for the project's TD-SCDMA cells.
    BOOL IsCustomCodeGroup() const { return m_bCustomCodeGroup; }
    void SetCustomCodeGroup(BOOL bEnabled) { m_bCustomCodeGroup = bEnabled ? TRUE : FALSE; }

    // Layer settings by layer name. The pointer is the project's own record and stays valid
    // until the setting is removed or the project closes.
    CMapLayerSetting* GetMapLayerSettingByName(const CString& strName) const;
    // Stores a copy; an existing record of that name takes the new values in place.
    void AddMapLayerSetting(const CMapLayerSetting& setting);
    BOOL RemoveMapLayerSetting(const CString& strName);
    std::vector<CString> GetMapLayerSettingNames() const;
    // Whether the program may write beside a layer file (its .shx keeps the layer's colour). A
    // layer file that the project file names may be written only where it really lies inside
    // the project folder, links followed: a project received from elsewhere must not rewrite
    // the user's other files. Any other file may.
    bool MayWriteLayerFile(const CString& strPath) const;
    // Whether a saved map window lists a layer whose setting names the file (its extension
    // aside, links in its folder followed): the file opens with the project.
    bool IsSavedWindowLayerFile(const CString& strPath) const;

    // Saved map windows; a window saved again replaces its record of the same name.
    void AddGeopane(const struct_GEOPANESETTING& setting);
    const std::vector<struct_GEOPANESETTING>& GetGeopanes() const { return m_vecGeopanes; }
    void ClearGeopanes();

    // The IE table.
    CParameters* GetParameters() { return &m_parameters; }
    const CParameters* GetParameters() const { return &m_parameters; }
    CString GetMapNameByIEName(const CString& strIEName) const { return m_parameters.GetMapNameByIEName(strIEName); }
    CString GetIENameByMapName(const CString& strMapName) const { return m_parameters.GetIENameByMapName(strMapName); }
    int GetIEMemType(const CString& strIEName) const { return m_parameters.GetIEMemType(strIEName); }
    int GetIEValueTypeByName(const CString& strIEName) const { return m_parameters.GetIEValueTypeByName(strIEName); }
    CIEItem* GetIEByName(const CString& strIEName) const { return m_parameters.GetParameterByIEName(strIEName); }
    CIEItem* GetIEByID(int nID) const { return m_parameters.GetParameterByID(nID); }
    int GetIEID(const CString& strIEName) const { return m_parameters.GetIEID(strIEName); }
    CString GetIEUnitByIEName(const CString& strIEName) const { return m_parameters.GetIEUnitByIEName(strIEName); }

    // The event table.
    CEvents* GetEvents() { return &m_events; }
    const CEvents* GetEvents() const { return &m_events; }
    int GetEventID(const CString& strName) const { return m_events.GetEventID(strName); }
    int GetEventBmpID(const CString& strName) const { return m_events.GetEventBmpID(strName); }
    BOOL SetEventBmpID(const CString& strName, int nBmpID) { return m_events.SetEventBmpID(strName, nBmpID); }
    BOOL SetEventModify(const CString& strName, bool bModify) { return m_events.SetEventModify(strName, bModify); }

    // Replaces the IE table and events (the system project's built-in defaults).
    void SetTables(const CParameters& parameters, const CEvents& events);

private:
    // The project in `strFolder` read into `loaded`; false with the reason.
    bool Read(const CString& strFolder, CProject& loaded, CString* pError) const;
    friend class ProjectJson;

    void ResetContents();
    // Records a layer file that the project file names.
    void NameLayerFile(const CString& strPath);

    CString m_strPath;
    BOOL m_bModified = FALSE;
    BOOL m_bCustomCodeGroup = FALSE;
    CParameters m_parameters;
    CEvents m_events;
    std::map<CString, std::unique_ptr<CMapLayerSetting>> m_mapLayerSettings;
    std::vector<struct_GEOPANESETTING> m_vecGeopanes;
    // Position of each name in m_vecGeopanes, so that saving or loading many windows stays linear.
    std::unordered_map<CString, std::size_t> m_geopaneIndexByName;
    // The layer files the project file names, each without its extension, so that the other
    // files of a shapefile set count as named too.
    std::set<CString> m_namedLayerFiles;
};

extern CProject* g_project;
extern CProject* g_sysProject;

// Loads the system project from the user's configuration folder, starting from the
// built-in IE table and events. A file that cannot be read leaves the built-in defaults in
// memory, keeps the file untouched and answers false with the reason for the user.
bool LoadSystemProject(CString* pError);
// The folder of the system project in the user's configuration folder.
CString GetSystemProjectFolder();
