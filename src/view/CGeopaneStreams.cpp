// The cell-coverage bar's stream combo: the host's streams under their network headers, and the
// current coverage stream chosen there.
#include "view/CGeopane.h"

#include "basekit/SystemState.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "frame/CMapFrame.h"
#include "tools/CMoToolCellCoverEx.h"
#include "tools/CMoToolManager.h"

namespace {
struct NetworkGroup {
    const char* header;
    const std::vector<IDataStream*>* streams;
};
}  // namespace

CComboBox* CGeopane::GetStreamCombo()
{
    auto* frame = dynamic_cast<CMapFrame*>(GetParentFrame());
    if (!frame || !frame->GetCellCoverComboList().GetSafeHwnd())
        return nullptr;
    return &frame->GetCellCoverComboList();
}

void CGeopane::InitStreamList()
{
    std::vector<IDataStream*> td;
    std::vector<IDataStream*> gsm;
    std::vector<IDataStream*> lte;
    m_netStreamLists.SortByNetwork(td, gsm, lte);
    CComboBox* combo = GetStreamCombo();
    if (!combo)
        return;
    combo->ResetContent();
    const NetworkGroup groups[] = {{"-------------TD-SCDMA------------", &td},
                                   {"------------------GSM----------------", &gsm},
                                   {"------------------LTE----------------", &lte}};
    int index = 0;
    for (const NetworkGroup& group : groups) {
        combo->InsertString(index, group.header);
        combo->SetItemData(index++, 0);
        for (IDataStream* stream : *group.streams) {
            combo->InsertString(index, stream->GetName());
            combo->SetItemDataPtr(index++, stream);
        }
    }
    // The current stream is found by the stream itself, never by a name that another stream's
    // name may begin with.
    if (!m_pCurCoverStream)
        return;
    for (int item = 0; item < combo->GetCount(); ++item) {
        if (combo->GetItemDataPtr(item) == m_pCurCoverStream) {
            combo->SetCurSel(item);
            return;
        }
    }
}

void CGeopane::OnMapToolsCBNSelStream()
{
    CComboBox* combo = GetStreamCombo();
    if (!combo)
        return;
    const int selected = combo->GetCurSel();
    auto* stream = selected < 0 ? nullptr : static_cast<IDataStream*>(combo->GetItemDataPtr(selected));
    if (stream != m_pCurCoverStream)
        SetCurCoverStream(stream);
    // The combo shows the window's current stream (FollowActiveStream), so a stream chosen there
    // becomes it: the window's stream analyses work on it, and the host makes it its active one,
    // which every map window follows. Choosing the current stream again changes nothing.
    const CString name = stream ? stream->GetName() : CString();
    if (!stream || (name == m_mapMgr.GetStreamName() && name == g_strActiveStreamName))
        return;
    m_mapMgr.SetStreamName(name);
    if (m_pServiceMgr)
        m_pServiceMgr->ActivateStream(name, IDataStream::kStreamViewSubject, 0);
}

void CGeopane::SetCurCoverStream(IDataStream* stream)
{
    m_pCurCoverStream = stream;
    if (auto* tool = static_cast<CMoToolCellCoverEx*>(m_map.GetToolManager()->GetTool(CMoToolCellCoverEx::ToolName())))
        tool->SetContext(&m_mapMgr, m_pCellCoverZoneMgr.get(), stream);
}

void CGeopane::FollowActiveStream(const CString& name)
{
    m_mapMgr.SetStreamName(name);
    IDataStream* stream = m_pServiceMgr ? m_pServiceMgr->GetDataStream(name) : nullptr;
    if (stream != m_pCurCoverStream)
        SetCurCoverStream(stream);
    InitStreamList();
}
