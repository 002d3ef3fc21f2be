#pragma once
// The fields of each record of the system configuration as (key, member): the one list that
// writing and reading the configuration walk. Files of version 1 kept code separation and
// antenna judgement as arrays of their values in the order of these lists.

#include "basekit/config/ConfigRecords.h"

#include <concepts>
#include <type_traits>

namespace ConfigFields {

template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// A member held as an int (BOOL) and stored as a JSON boolean.
template <class B>
struct Flag {
    B& value;
};

void Fields(RecordOf<struct_LineSetting> auto& l, auto&& field)
{
    field("colors", l.crLineColor);
    field("widths", l.nLineWidth);
    field("netLineRunLimit", l.nNetLineRunLimit);
    field("styles", l.nLineStyle);
    field("tdFindServingByFreqCode", l.nTDFindServByFreqCode);
    field("gsmFindServingByFreqCode", l.nGSMFindServByFreqCode);
}

void Fields(RecordOf<struct_OtherOption> auto& o, auto&& field)
{
    field("showGrid", o.bShowGrid);
    field("gridCount", o.nGridCount);
    field("showRouteMark", o.bShowRouteMark);
    field("showOutOfRange", o.bShowOutOfRange);
}

void Fields(RecordOf<struct_CodeSeparateSetting> auto& s, auto&& field)
{
    field("sameCode", s.dSameCode);
    field("sameCodeRelated", s.dSameCodeRelated);
    field("sameSyncDL", s.dSameSyncDL);
    field("sameSyncDLRelated", s.dSameSyncDLRelated);
    field("sameCodeGroup", s.dSameCodeGroup);
    field("sameCodeGroupRelated", s.dSameCodeGroupRelated);
}

void Fields(RecordOf<tagImageVerifySetting> auto& v, auto&& field)
{
    field("mainColor", v.crMainCell);
    field("otherColor", v.crOtherCell);
    field("labelStyle", v.strLabelStyle);
}

void Fields(RecordOf<tagArtenaAngleJdgSetting> auto& a, auto&& field)
{
    field("radius", a.nRadius);
    field("nearMargin", a.nNearMargin);
    field("farMargin", a.nFarMargin);
    field("dirCount", a.nDirCount);
    field("deviation", a.nDeviation);
    field("weakLevel", a.nWeakLevel);
}

void Fields(RecordOf<struct_ScannerSetting> auto& s, auto&& field)
{
    field("cellCount", s.nCellCount);
    field("coverThreshold", s.nCoverThreshold);
    field("overCoverThreshold", s.nOverCoverThreshold);
}

void Fields(RecordOf<struct_LogTraceSetting> auto& t, auto&& field)
{
    field("angleStep", t.nAngleStep);
    field("distanceStep", t.nDistanceStep);
}

void Fields(RecordOf<struct_MapInfoTranslator> auto& m, auto&& field)
{
    field("folder", m.strFolder);
    field("timeLimitSeconds", m.nTimeLimitSeconds);
}

void Fields(RecordOf<NetCoverThresholds> auto& t, auto&& field)
{
    field("singleCellLevel", t.nSingleCellLevel);
    field("overAngleLevel", t.nOverAngleLevel);
    field("overDistLevel", t.nOverDistLevel);
    field("noDomLevel", t.nNoDomLevel);
    field("levelThreshold", t.nLevelThreshold);
    field("overAngle", t.dOverAngle);
    field("overDistance", t.dOverDistance);
    field("noDomMinCells", t.nNoDomMinCells);
    field("noDomMaxSpread", t.nNoDomMaxSpread);
    field("sectorWidth", t.nSectorWidth);
}

// A record's fields handed to a field visitor.
auto FieldsOf(auto& record)
{
    return [&record](auto&& field) { Fields(record, field); };
}

}  // namespace ConfigFields
