#pragma once
// Base of the three cell coverage zone layers: per shown cell two polygon features in one colour
// of the 24-colour cycle, the cell's sector as the cell layer draws it and the cell's zone, both
// outlined. A zone layer is not fed by a subject: the zone manager fills it anew each time
// (Clear, BeginAdd, AddZone per cell, EndAdd) and remembers the stream it was computed from.

#include "coverzones/CCellCoverZoneColors.h"
#include "coverzones/CellZoneKey.h"
#include "layers/CMapLayerBase.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"

#include <vector>

class IDataStream;

class CCellCoverZoneLayer : public CMapLayerBase {
public:
    explicit CCellCoverZoneLayer(CGeopane* view);
    ~CCellCoverZoneLayer() override;

    // RenderByColor.
    void InitRender() override;
    // A value map on "ColorIndex" in a group: each index present gets a transparent fill
    // outlined two pixels wide in its colour; the values are listed in text order.
    void RenderByColor() override;
    // Polygons (23) with the one integer field "ColorIndex".
    int BuildTableDesc() override;

    // Deletes every feature; the colour cycle starts again and the cell list empties.
    void Clear();
    // Holds the records for the AddZone calls up to EndAdd, which writes them at once.
    void BeginAdd();
    // The cell's two features in the cycle's next colour (an empty shape or zone adds a feature
    // without a shape); the cell joins the list.
    void AddZone(const CellZoneKey& key, const moLib::CMoShape& cellShape, const moLib::CMoShape& zone);
    void EndAdd();
    [[nodiscard]] const std::vector<CellZoneKey>& GetCellKeys() const noexcept { return m_cells; }

    // The stream the zones were computed from; null before the first fill.
    void SetZoneStream(IDataStream* stream) noexcept { m_pZoneStream = stream; }
    [[nodiscard]] IDataStream* GetZoneStream() const noexcept { return m_pZoneStream; }

    // Whether a second polygon of the same cell takes the next colour index instead of the same one.
    void SetAlternateColor(bool alternate) noexcept { m_bAlternateColor = alternate; }
    [[nodiscard]] bool GetAlternateColor() const noexcept { return m_bAlternateColor; }
    void SetReservedFlag(bool reserved) noexcept { m_bReservedFlag = reserved; }
    [[nodiscard]] bool GetReservedFlag() const noexcept { return m_bReservedFlag; }
    // Which cells the layer covers: 3 all, 2 those in a dragged rectangle, 1 one clicked cell;
    // 0 for a layer of no mode.
    [[nodiscard]] virtual int GetZoneMode() const { return 0; }

    static constexpr const char* kColorField = "ColorIndex";

protected:
    // What each mode layer does on construction.
    void TurnDisplayFlagsOff() noexcept
    {
        m_bAlternateColor = false;
        m_bReservedFlag = false;
    }

private:
    void AddFeature(int colour, const moLib::CMoShape& shape);

    CCellCoverZoneColors m_colors;
    int m_nColorCounter = 0;
    moLib::CMoRecordset m_records;
    moLib::CMoField m_colorField;
    moLib::CMoField m_shapeField;
    IDataStream* m_pZoneStream = nullptr;
    std::vector<CellZoneKey> m_cells;
    // Both on until a mode layer turns them off.
    bool m_bAlternateColor = true;
    bool m_bReservedFlag = true;
};
