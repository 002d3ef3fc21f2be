// The IE layer's samples: loading the subject, which sample becomes a point, following the host's
// current sample and reporting the one selected on the layer back to the host.
#include "drivetest/CIELayer.h"

#include "afx/window/CWnd.h"
#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/LogStreamData.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/data/table/ShapeSearch.h"

#include <cmath>

namespace {

bool IsTextKind(int memType)
{
    return memType == IE_MEM_TEXT || memType == IE_MEM_FIXED_TEXT;
}

}  // namespace

void CIELayer::InitData(ISubject* subject)
{
    if (!subject || GetMapLayer().IsEmpty())
        return;
    // Checked before anything is deleted: without its definition the layer keeps what it shows.
    CIEItem* item = g_project->GetIEByName(GetLayerParam());
    if (!item) {
        ShowError("参数\"" + GetLayerParam() + "\"在项目中没有定义，图层\"" + m_strLayerName + "\"无法显示！");
        return;
    }
    // The layer's parameter is fixed by its name: its definition is the same whatever the load does.
    m_pIEItem = item;
    m_strIEName = GetLayerParam();
    if (!LoadSubjectPoints(subject, kMapDataCaption))
        return;
    // Samples were there but none could be placed: the user learns why the layer stays empty.
    if (subject->GetRecordCount() > 0 && m_featureIndex.IsEmpty())
        ShowError("图层\"" + m_strLayerName + "\"没有可显示的采样点：采样点缺少有效位置或参数\"" + m_strIEName +
                  "\"的值。");
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    if (manager.GetStreamIELayerName() == m_strLayerName)
        manager.RemoveAllLineCell();
    ClearLineCache();
}

void CIELayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    double value = -255.0;
    CString text;
    // Values held as text have no range to test.
    const bool read =
        IsTextIE() ? GetFieldText(subject, m_strIEName, text) != 0 : GetFieldDouble(subject, m_strIEName, value) != 0;
    if (IsShownSample(read, value, subject->GetCurMessageID(), g_systemConfig.GetOtherOption().bShowOutOfRange))
        CMapLayerBase::AddRecord(records, fields, subject);
}

CMapLayerBase::ColumnRowTest CIELayer::MakeColumnRowTest(const LogStreamData& columns)
{
    const LogColumn* column = columns.ColumnByName(m_strIEName.str());
    const bool text = IsTextIE();
    const bool showOutOfRange = g_systemConfig.GetOtherOption().bShowOutOfRange;
    const ValueArray<int>& messageIds = columns.MessageIds();
    return [this, &messageIds, column, text, showOutOfRange](std::size_t begin, std::size_t end,
                                                             std::vector<std::uint32_t>& rows) {
        if (!column)
            return;
        for (std::size_t row = begin; row < end; ++row) {
            double value = -255.0;
            bool read = false;
            if (text) {
                read = column->HasValue(row);
            }
            else if (const double number = column->Number(row); !std::isnan(number)) {
                value = number;
                read = true;
            }
            if (IsShownSample(read, value, messageIds[row], showOutOfRange))
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    };
}

bool CIELayer::IsTextIE() const
{
    return m_pIEItem && IsTextKind(m_pIEItem->m_nMemType);
}

bool CIELayer::IsShownSample(bool valueRead, double value, int messageId, bool showOutOfRange) const
{
    if (!valueRead)
        return false;
    if (!IsTextIE() && m_pIEItem && value != -255.0 && (value > m_pIEItem->m_dMax || value < m_pIEItem->m_dMin))
        return false;
    if (messageId < 0)
        return false;
    return !(value == -255.0 && !showOutOfRange && m_pIEItem && !IsTextIE());
}

long CIELayer::ExpectedPoints(ISubject* subject)
{
    return subject->GetRecordCount();
}

void CIELayer::InitRender()
{
    RenderAsSettingSays();
}

void CIELayer::ClearLineCache()
{
    CMapLayerBase::ClearLineCache();
    m_mapBestLineCache.clear();
}

void CIELayer::UpdatePosition(ISubject* subject)
{
    if (!subject)
        return;
    ViewAccess::GetMapMgr(m_pView).SetStreamName(StreamNameOf(subject));
    if (FollowsHostRecord())
        ShowCurrentRecord(subject);
}

int CIELayer::LocateByMessageID(double, double)
{
    return TellHostOfPointSelection();
}
