/*
 * Writes net line records as two-point lines into a map layer and colours them by serving level.
 * BuildTableDesc settles the level field, BuildLines fills the table and then calls RenderByColor,
 * and InitRender takes the field name from an existing table before doing the same. The member
 * m_strValueField carries that name between them: once set it is kept by later builds, and when it
 * stays empty the lines are drawn plain.
 */
#include "drivetest/CNetLineLayer.h"

#include "afx/core/ProductCaption.h"
#include "basekit/progress/CProgressWnd.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/SegmentBreaks.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "network/NetworkFields.h"

namespace {

constexpr COLORREF kOutOfRangeColor = 0xC0C0C0;
// The first field of a layer built without a level (a stream of another technology): plain lines.
const char* const kPlainValueField = "VALUE";

void SetLineSymbol(moLib::CMoSymbol symbol, COLORREF colour)
{
    symbol.SetSymbolType(moLib::moLineSymbol);
    symbol.SetStyle(moLib::moSolidLine);
    symbol.SetSize(1);
    symbol.SetColor(colour);
}

// -255 marks a value that is not set; one such coordinate or level is enough to leave the whole
// line out.
bool IsUsable(const NetLineRecord& record)
{
    const CellLineRecord& line = record.line;
    return line.dFromX != -255.0 && line.dFromY != -255.0 && line.dToX != -255.0 && line.dToY != -255.0 &&
           record.nValue != -255;
}

}  // namespace

int CNetLineLayer::BuildTableDesc()
{
    // The lookup needs the service manager, the current stream and a known protocol name. If one
    // is missing the member stays empty, so the next build tries again.
    if (m_strValueField.IsEmpty()) {
        IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pView);
        const IDataStream* stream =
            services ? services->GetDataStream(ViewAccess::GetMapMgr(m_pView).GetStreamName()) : nullptr;
        if (stream)
            if (const NetworkFields* fields = FindNetworkFieldsByName(stream->GetProtocolName().GetString()))
                m_strValueField = g_project->GetMapNameByIEName(fields->servingLevel);
    }
    m_tableDesc.SetSymbolType(22);
    TableDescBuilder table(m_tableDesc);
    // Without a level field the table still needs its first field: the lines are then plain.
    table.Double(m_strValueField.IsEmpty() ? CString(kPlainValueField) : m_strValueField, 15);
    table.Text(kLabelField, 256);
    return 1;
}

// The records are only read. An empty vector, or one without a usable record, still gives TRUE and
// a layer without lines.
BOOL CNetLineLayer::BuildLines(std::vector<NetLineRecord>& records)
{
    if (!CreateMapLayer())
        return FALSE;
    moLib::CMoPoint from;
    moLib::CMoPoint to;
    moLib::CMoPoints points;
    moLib::CMoLine line;
    if (!from.CreateDispatch("MapObjects2.Point") || !to.CreateDispatch("MapObjects2.Point") ||
        !points.CreateDispatch("MapObjects2.Points") || !line.CreateDispatch("MapObjects2.Line")) {
        ShowError("创建连线失败，请确认系统是否正确安装");
        return FALSE;
    }
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty() || !DeleteAllRecords())
        return FALSE;
    moLib::CMoRecordset recordset = layer.GetRecords();
    moLib::CMoFields fields = recordset.GetFields();
    moLib::CMoField shape = fields.Item("Shape");
    // Taken by position because the name varies: BuildTableDesc adds the level field, or its plain
    // substitute, first.
    moLib::CMoField value = fields.Item(0L);
    CProgressWnd progress(FALSE);
    progress.GoModal("初始化全网拉线图...", 0);
    progress.SetText("初始化全网拉线图...");
    progress.SetRange(0, static_cast<int>(records.size()), 1);
    // With AutoFlush off, edits are held back instead of being written one by one. It must be
    // switched on again and editing stopped after the loop, so an early return from the loop would
    // skip the end of the edit.
    recordset.SetAutoFlush(FALSE);
    {
        LoadProgress steps(progress);
        moLib::CMoParts parts = line.GetParts();
        for (const NetLineRecord& record : records) {
            steps.Step();
            if (!IsUsable(record))
                continue;
            from.SetX(record.line.dFromX);
            from.SetY(record.line.dFromY);
            to.SetX(record.line.dToX);
            to.SetY(record.line.dToY);
            // The same point, points and line objects serve every record. Without clearing both
            // collections, each line would also carry the ends of the earlier ones.
            points.Clear();
            points.Add(from);
            points.Add(to);
            parts.Clear();
            parts.Add(points);
            recordset.AddNew();
            value.SetValue(static_cast<long>(record.nValue));
            shape.SetValue(line);
            recordset.Update();
        }
    }
    recordset.SetAutoFlush(TRUE);
    recordset.StopEditing();
    ReportWriteFailure();
    RenderByColor();
    return TRUE;
}

void CNetLineLayer::InitRender()
{
    // The file's first field is the level it was built with, whatever stream is current now.
    if (const moLib::CMoMapLayer layer = GetMapLayer(); !layer.IsEmpty())
        m_strValueField = layer.GetRecords().GetTableDesc().GetFieldName(0);
    RenderByColor();
}

void CNetLineLayer::RenderByColor()
{
    moLib::CMoMapLayer layer = GetMapLayer();
    // Two signs of a table without a level: the member is empty after building one, and holds the
    // plain field's name after InitRender has read one.
    if (layer.IsEmpty() || m_strValueField.IsEmpty() || m_strValueField == kPlainValueField)
        return;
    const CString ieName = g_project->GetIENameByMapName(m_strValueField);
    // The system project's definition wins over the open project's. Both are searched by IE name,
    // while the renderer below needs the map name, which is the table's field name.
    const CIEItem* item = g_sysProject->GetIEByName(ieName);
    if (!item)
        item = g_project->GetIEByName(ieName);
    if (!item) {
        CString text;
        text.Format("参数\"%s\"在项目中没有定义，全网拉线图\"%s\"无法按电平着色", m_strValueField.GetString(),
                    m_strLayerName.GetString());
        ViewAccess::MessageBox(m_pView, text, kProductCaption, MB_ICONWARNING);
        return;
    }
    moLib::CMoClassBreaksRenderer breaks;
    moLib::CMoGroupRenderer group;
    if (!breaks.CreateDispatch("MapObjects2.ClassBreaksRenderer") ||
        !group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ShowError("创建ClassBreaksRenderer失败！请确认系统已正确安装");
        return;
    }
    breaks.SetField(m_strValueField.GetString());
    breaks.SetSymbolType(moLib::CMoSymbol(layer.GetSymbol()).GetSymbolType());
    const long count =
        SetSegmentBreaks(breaks, item->GetSegments(), [](moLib::CMoSymbol symbol, const CSegment& segment) {
            SetLineSymbol(symbol, segment.m_crColor);
        });
    // Symbol 0 draws the values below the first break and symbol count those above the last, so
    // with 5 breaks these are symbols 0 and 5. With no breaks they are one symbol, already grey.
    SetLineSymbol(breaks.GetSymbol(0), kOutOfRangeColor);
    if (count > 0)
        SetLineSymbol(breaks.GetSymbol(count), kOutOfRangeColor);
    group.Add(breaks.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}
