#pragma once
// One zone import into the view's zone layer: the import dialog, then the zones of the chosen
// zone file either replace every zone (mode 0) or are added (mode 1), clashing names resolved in
// the conflict dialog. Of the source's names, those that cannot be zone names are left out and
// told, and of names that clash the last record's is kept (ZoneImportNames.h). A source that is
// itself named "ZoneLayer.shp" is read from a copy in a fresh folder of the importer's own,
// removed afterwards, so no file of the user is touched.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/CMoShape.h"

#include <map>
#include <memory>
#include <vector>

class CGeopane;
class CZoneLayer;

class CZoneImporter {
public:
    using ZoneMap = std::map<CString, moLib::CMoShape>;

    // What the last import did.
    enum ResultKind { kNone = 0, kReplaced = 1, kMerged = 2, kAppended = 3 };

    explicit CZoneImporter(CGeopane* view);
    virtual ~CZoneImporter();
    CZoneImporter(const CZoneImporter&) = delete;
    CZoneImporter& operator=(const CZoneImporter&) = delete;

    // The dialog and the import; false when cancelled or refused. The view's own zone file is
    // not imported (true, nothing changed).
    bool Run();
    // mode 0 ImportReplace, 1 ImportAppend; anything else false.
    bool Import(const CString& path, int mode);
    // The source's zones replace every zone; false (nothing changed) for a source without zones.
    bool ImportReplace(const CString& path);
    // The source's zones join the existing ones; clashes go through the conflict dialog.
    bool ImportAppend(const CString& path);

    [[nodiscard]] int GetResultKind() const { return m_nResultKind; }
    // The existing zones whose content an import replaced (their filters go).
    [[nodiscard]] std::vector<CString> GetReplacedNames() const { return m_vecReplacedNames; }

private:
    // The source as a temporary layer of the map; false, with a message where the user must know
    // why, when it cannot be read as a zone file.
    bool OpenSource(const CString& path);
    void CloseSource();
    // Exactly one field, "ZoneName" of text, and polygons.
    static bool IsZoneFile(const moLib::CMoMapLayer& layer);
    // The open source's zones by name (SelectImportedZoneNames); the names left out are told.
    ZoneMap ReadSourceZones();
    // 0 refused (dialog not ended with OK); 1 append source as it is; 2 rewrite with the merged set.
    int ResolveConflicts(ZoneMap& source, const ZoneMap& current, ZoneMap& out);

    CGeopane* m_pView;
    std::unique_ptr<CZoneLayer> m_pSourceLayer;
    moLib::CMoMapLayer m_sourceMapLayer;
    ZoneMap m_zones;
    int m_nResultKind = kNone;
    std::vector<CString> m_vecReplacedNames;
};
