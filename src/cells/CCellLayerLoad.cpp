// The cell layer's loading: its table from the project database, one sector per cell of the
// subject, and the rewrite of an edited cell.
#include "cells/CCellLayer.h"

#include "afx/core/ProductCaption.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/db/CADODatabase.h"
#include "basekit/db/CADORecordset.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "cells/CellLayerNames.h"
#include "cells/CellPlacement.h"
#include "cells/CellRecordFields.h"
#include "cells/CellRowSet.h"
#include "cells/QueryRecordLoad.h"
#include "cells/SectorShape.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/geometry/ShapeType.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>

namespace {

constexpr int kLabelFieldSize = 256;

}  // namespace

// Describes the layer's table from the columns of the database table, in query order, with the
// label field added last. With 12 columns they take indexes 0 to 11 and the label takes 12. On
// failure it returns FALSE and leaves the reason in m_strTableDescProblem.
int CCellLayer::BuildTableDesc()
{
    m_tableDesc.RemoveAllItems();
    m_tableDesc.SetSymbolType(moLib::moShapeTypePolygon);
    CADODatabase database;
    if (!database.OpenFile(g_project->GetDatabasePath())) {
        m_strTableDescProblem = "无法打开项目数据库：" + database.GetLastErrorString();
        return FALSE;
    }
    const CString table = CellTableOfLayer(m_strLayerName);
    CString query;
    query.Format("SELECT * FROM %s", table.GetString());
    CADORecordset records(&database);
    if (!records.Open(query)) {
        m_strTableDescProblem = "项目数据库中没有小区表 " + table + "：" + database.GetLastErrorString();
        return FALSE;
    }
    int index = 0;
    for (const CADOFieldInfo& column : records.GetFields()) {
        CTableDescItem item;
        item.m_nIndex = index++;
        // The layer's field is named through CellFieldName, as are the search filters in
        // OnNetworkCellViewUpdate and the lookups; a column named differently here would not be
        // found by them.
        item.m_strName = CellFieldName(column.m_strName);
        item.m_nType = column.m_nType;
        item.m_nDefinedSize = static_cast<int>(column.m_lDefinedSize);
        item.m_nPrecision = column.m_nPrecision;
        item.m_nScale = column.m_nNumericScale;
        m_tableDesc.AddItem(item);
    }
    CTableDescItem label;
    label.m_nIndex = index;
    label.m_strName = kLabelField;
    label.m_nType = adChar;
    label.m_nDefinedSize = kLabelFieldSize;
    m_tableDesc.AddItem(label);
    return TRUE;
}

void CCellLayer::InitData(ISubject* subject)
{
    if (!subject)
        return;
    ISubject* const subjects[] = {subject};
    LoadCells(subjects);
}

// Opens a load that EndCellLoad must close. On false nothing has been reset and the caller stops
// without calling EndCellLoad. The report starts afresh so that it speaks of this load alone, and
// the radius is refreshed before any sector is outlined, since SectorOf reads m_nBSRadius.
bool CCellLayer::BeginCellLoad()
{
    if (GetMapLayer().IsEmpty() || !BeginReload())
        return false;
    m_loadReport = {};
    GetBSRadius();
    return true;
}

// Runs once the features are in place, because the colours are taken from the values found in
// them. Lines to cells are removed as they may end where a cell no longer is, and the user gets a
// message only if the report has something to say.
void CCellLayer::EndCellLoad()
{
    InitRender();
    ViewAccess::GetMapMgr(m_pView).RemoveAllLineCell();
    if (const CString report = m_loadReport.Text(m_strLayerName); !report.IsEmpty())
        ViewAccess::MessageBox(m_pView, report, kProductCaption, MB_ICONWARNING);
}

void CCellLayer::LoadCells(std::span<ISubject* const> subjects)
{
    // The row path needs every subject to offer rows; a single one without them sends the whole
    // load through the record path below. An empty span passes the test and so takes the row path.
    if (std::ranges::all_of(subjects, [](ISubject* subject) { return CellRowSet::RowsOf(subject) != nullptr; })) {
        LoadCellRows(CellRowSet(
            subjects, [this](const IQueryRowReader& rows, const CString& name) { return FindCellColumn(rows, name); }));
        return;
    }
    if (!BeginCellLoad())
        return;
    LoadQueryRecords(
        GetMapLayer().GetRecords(), subjects, g_project->GetMapLayerSettingByName(m_strLayerName),
        [&](moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record) {
            AddCellRecord(records, fields, record);
        },
        sector::kUsualOutlinePoints, [this](ISubject* subject) { return LoadText(subject); });
    EndCellLoad();
}

const char* CCellLayer::LoadText(ISubject*)
{
    return kMapDataCaption;
}

// Returns null when the placement is complete, else the name of the missing column. Azimuth and
// carrier members change only on success, so after a failed read they still hold the values of an
// earlier cell and must not be used for a shape.
const char* CCellLayer::ReadPlacement(ISubject* record, CellPlacement& cell)
{
    const auto read = [&](std::size_t column, double& value) {
        return GetRecordDouble(record, kPlacementColumns[column], value) != 0;
    };
    const char* missing = ReadCellPlacement(read, cell);
    if (!missing)
        KeepPlacement(cell);
    return missing;
}

// WriteSectorShape takes these three from the members and not from its arguments, so this has to
// run for a cell before its shape is written.
void CCellLayer::KeepPlacement(const CellPlacement& cell)
{
    m_dAzimuth = cell.azimuth;
    m_dCalCarrNum = cell.carrierCount;
    m_dCalCarrIn = cell.carrierIndex;
}

// A cell is drawn only if its placement columns exist and their values pass the check. A cell that
// fails either test adds no feature, and the report notes the column or the problem instead.
void CCellLayer::AddCellRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record)
{
    CellPlacement cell;
    if (const char* missing = ReadPlacement(record, cell)) {
        m_loadReport.MissingColumn(missing);
        return;
    }
    if (const CellPlacementProblem problem = CheckCellPlacement(cell); problem != CellPlacementProblem::None) {
        m_loadReport.LeftOut(problem);
        return;
    }
    AddFeature(records, cell.longitude, cell.latitude, [&] {
        SetCellFields(fields, m_tableDesc.GetFieldNames(), record);
        CreateCellShape(fields, record, cell.longitude, cell.latitude);
    });
    // -255 stands for a value that could not be read. LAC is read for GSM alone, so a cell with CI
    // 1201 under another protocol is reported with the key 1201, -255.
    double ci = -255.0;
    double lac = -255.0;
    GetRecordDouble(record, "CI", ci);
    if (GetProtocolType() == GSM)
        GetRecordDouble(record, "LAC", lac);
    // m_sector still holds the outline just made for this cell, so empty path data here means that
    // the cell got a record but no visible sector.
    m_loadReport.Drawn(cell, {static_cast<int>(ci), static_cast<int>(lac)}, m_sector.GetPathData().IsEmpty());
}

void CCellLayer::SetCellFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record)
{
    for (FieldReadPlan::Read& read : m_cellReads.For(names, fields)) {
        // Reset for each field, so a number that can't be read is written as -255 and not as the
        // value of the field before it.
        double value = -255.0;
        if (!read.text) {
            GetRecordDouble(record, read.source, value);
            read.target.SetValue(value);
        }
        else if (read.numericTarget && GetRecordDouble(record, read.source, value)) {
            // A numeric field keeps a text as the number it spells, which is what a cell subject
            // reads the value as: no text is made for it.
            read.target.SetValue(value);
        }
        else {
            // Reached for a text target, and also for a numeric target whose source text could not
            // be read as a number.
            CString text;
            GetRecordString(record, read.source, text);
            read.target.SetValue(text);
        }
    }
}

void CCellLayer::CreateCellShape(moLib::CMoFields& fields, ISubject* record, double lon, double lat)
{
    double beamWidth = -255.0;
    GetRecordDouble(record, "BeamWidth", beamWidth);
    WriteSectorShape(fields, lon, lat, beamWidth);
}

// Expects the azimuth and carrier members to belong to this cell already. The caller must have the
// record open for writing, since the shape goes straight into its field.
void CCellLayer::WriteSectorShape(moLib::CMoFields& fields, double lon, double lat, double beamWidth)
{
    // One polygon object is created on first need and reused for later cells, which saves a COM
    // creation per cell; only its path data changes. A failed creation is thrown as a CString.
    if (m_sector.IsEmpty() && !m_sector.CreateDispatch("MapObjects2.Polygon"))
        throw CString("create Polygon error!");
    m_sector.SetPathData(sector::Outline(SectorOf({lon, lat, m_dAzimuth, beamWidth, m_dCalCarrNum, m_dCalCarrIn})));
    if (moLib::CMoField& shape = m_cellReads.ShapeOf(fields); !shape.IsEmpty())
        shape.SetValue(m_sector);
}

// Turns a placement into the input of sector::Outline. The layer's offsets are in metres, so they
// are converted to degrees before being added to the position. Carrier count and index lose any
// fraction: 2.9 becomes 2.
sector::Cell CCellLayer::SectorOf(const CellPlacement& cell) const
{
    const double x = cell.longitude + MeterToLon(m_dOffsetX);
    const double y = cell.latitude + MeterToLat(m_dOffsetY);
    const int carriers = static_cast<int>(cell.carrierCount);
    return {cell.azimuth, x, y, cell.beamWidth, m_nBSRadius, carriers, static_cast<int>(cell.carrierIndex)};
}

// Makes a new polygon for each call and leaves m_sector alone. Position and radius are used as
// given: the layer's offsets and m_nBSRadius play no part.
moLib::CMoPolygon CCellLayer::BuildSectorShape(double azimuth, double lon, double lat, double beamWidth, int radius,
                                               int carrierCount, int carrierIndex)
{
    moLib::CMoPolygon polygon;
    if (!polygon.CreateDispatch("MapObjects2.Polygon"))
        throw CString("create Polygon error!");
    polygon.SetPathData(sector::Outline({azimuth, lon, lat, beamWidth, radius, carrierCount, carrierIndex}));
    return polygon;
}

// Rewrites the feature of one edited cell, found by its CellSynIndex, without reloading the layer.
// The subject must already stand on the changed cell, because the placement and fields are read
// from its current record.
void CCellLayer::OnNetworkCellViewUpdate(ISubject* subject)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    CString filter;
    filter.Format("%s = %d", CellFieldName("CellSynIndex").GetString(), subject->GetChangedCellIndex());
    moLib::CMoRecordset found = layer.SearchExpression(filter);
    found.MoveFirst();
    CellPlacement cell;
    // The order of the tests matters: ReadPlacement returns non-null for a missing column, and the
    // check after it needs the cell it has filled. Any failure leaves the old feature untouched.
    if (found.IsEmpty() || found.GetEOF() || ReadPlacement(subject, cell) ||
        CheckCellPlacement(cell) != CellPlacementProblem::None)
        return;
    GetBSRadius();
    moLib::CMoFields fields = found.GetFields();
    // Field values may be set only between Edit and Update. The write is ended before failures are
    // reported, and the map is refreshed last so that it shows the new sector.
    found.Edit();
    SetCellFields(fields, m_tableDesc.GetFieldNames(), subject);
    CreateCellShape(fields, subject, cell.longitude, cell.latitude);
    // The cell's record alone is written, in place.
    found.Update();
    found.StopEditing();
    ReportWriteFailure();
    ViewAccess::GetMapMgr(m_pView).RemoveAllLineCell();
    ViewAccess::RefreshMap(m_pView);
}
