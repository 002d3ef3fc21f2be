#pragma once
// The view's layer of named zones (polygons the host uses as geographic filters), kept in the
// polygon shapefile "ZoneLayer.shp" of the map folder with one text field "ZoneName". Every zone
// is drawn as an outline; the current zone is highlighted.
//
// Zones are found by comparing their names exactly (letter case included) in the records; no
// name is ever put into a search expression, so quotes, % and _ are plain characters.

#include "layers/CMapLayerBase.h"
#include "molib/geometry/CMoPolygon.h"

#include <map>
#include <utility>
#include <vector>

class CZoneLayer : public CMapLayerBase {
public:
    explicit CZoneLayer(CGeopane* view);
    ~CZoneLayer() override;

    // RenderByColor.
    void InitRender() override;
    // A value-map renderer on "ZoneName" in a group: the current zone, when a record has its
    // name, with a red outline two pixels wide, every other zone with a white one pixel wide.
    void RenderByColor() override;
    // Polygons (23) with the one field "ZoneName" (text of 254 characters).
    int BuildTableDesc() override;

    // The name to highlight at the next rendering (no redraw).
    void SetCurrentZone(const CString& name) { m_strCurrentZone = name; }
    [[nodiscard]] const CString& GetCurrentZone() const { return m_strCurrentZone; }

    // The changes below tell the user when the zone file could not be written (it keeps what it
    // held); the zones in memory change all the same.
    // Appends a zone; nothing when the records cannot be changed.
    void AddZone(const CString& name, const moLib::CMoPolygon& polygon);
    // Deletes the first zone of exactly that name.
    void DeleteZone(const CString& name);
    // Gives the first zone of exactly the old name the new one; false when there is none or the
    // records cannot be changed.
    bool RenameZone(const CString& oldName, const CString& newName);
    // Deletes every zone.
    void ClearZones();

    // Every zone with a name, by name (a later record of a name replaces an earlier one).
    [[nodiscard]] std::map<CString, moLib::CMoShape> ReadZones();
    // Every record with a name and a shape, in record order.
    [[nodiscard]] std::vector<std::pair<CString, moLib::CMoShape>> ReadZoneRecords();
    // Writes zones behind the existing records (in place of every zone when clear is set), in
    // one batch written once; false, with a message when the file could not be written (it then
    // stays as it was).
    bool WriteZones(const std::map<CString, moLib::CMoShape>& zones, bool clear);

    static constexpr const char* kZoneField = "ZoneName";
    static constexpr const char* kZoneFileTitle = "ZoneLayer";

private:
    // The layer's records positioned on the first record named exactly name; empty when none.
    [[nodiscard]] moLib::CMoRecordset FindZone(const CString& name);

    CString m_strCurrentZone;
};
