// The view's automatic coverage commands: the seven problem layers of the current stream, the
// verify tool, and their drawing after every redraw of the tracking layer.
#include "view/CGeopane.h"

#include "afx/core/ProductCaption.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/window/Cursors.h"
#include "autocover/CAutoCoverLayer.h"
#include "basekit/naming/LayerName.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IProducer.h"
#include "feedsource/IServiceManager.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "listenkit/IObserver.h"
#include "mapctl/MapLayerFunctions.h"
#include "tools/CMoToolAutoCoverVerify.h"
#include "view/SelectToolByCommand.h"

#include <algorithm>

namespace {

// The host's producer slot of the automatic coverage analysis.
constexpr int kAutoCoverageSlot = 44;

// The stream's subject of the producer's slot, the producer run first when there is none.
ISubject* SubjectOf(IDataStream& stream, IProducer& producer)
{
    // A subject already in the stream is returned as it is, so repeating the command does not run
    // the analysis again.
    if (ISubject* subject = stream.GetSubject(producer.GetSubjectType()))
        return subject;
    const CWaitCursor wait;
    // The producer is added to the stream before the runner is asked to run it. Without a runner
    // nothing is run, and the lookup below may still find nothing.
    stream.AddProducer(&producer);
    if (IProducerRunner* runner = stream.GetProducerRunner())
        runner->Run(&producer);
    return stream.GetSubject(producer.GetSubjectType());
}

}  // namespace

// Finds the analysis producer, gets its subject through SubjectOf, and then either reports that
// the chosen category has no segments or attaches a layer observer to the result.
void CGeopane::UseAutoCoverTool(MapLayerTypeEnum type)
{
    if (!m_pServiceMgr)
        return;
    const std::vector<IProducer*>& producers = m_pServiceMgr->GetProducers();
    const auto producer = std::find_if(producers.begin(), producers.end(),
                                       [](IProducer* p) { return p->GetSubjectType() == kAutoCoverageSlot; });
    IDataStream* stream = m_pServiceMgr->GetDataStream(m_mapMgr.GetStreamName());
    if (producer == producers.end() || !stream)
        return;
    // The cast gives null both for a missing subject and for one of another class, so this one
    // test covers a failed run as well.
    auto* analysis = dynamic_cast<CAutomaticCoverageAnalysisData*>(SubjectOf(*stream, **producer));
    if (!analysis)
        return;
    CString title;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    // The same name serves to remove an old layer and to get the observer, so both branches
    // address the same layer. Without a parent frame the title part stays empty.
    const CString name = ConstructLayerName(title, stream->GetName(), "", type);
    // Types inside the range map to consecutive categories by subtracting 48; a type outside it
    // falls back to category 0.
    const int category = type >= MapLayerAutoWeakCover && type <= MapLayerAutoIndoorLeakage ? type - 48 : 0;
    if (analysis->GetSegmentCount(category) == 0) {
        // A layer left by an earlier run is removed with its legend entry, so it does not go on
        // showing segments the analysis no longer has.
        if (m_mapMgr.FindLayer(name))
            m_mapMgr.RemoveLayerWithLegend(name);
        MessageBox("问题路段数目为0!", kProductCaption, MB_ICONWARNING);
        InitStreamList();
        return;
    }
    IObserver* observer = GetObserver(name, type);
    if (!observer)
        return;
    // The stream view first: the layer hands the host's current record to it.
    if (ISubject* samples = stream->GetSubject(IDataStream::kStreamViewSubject))
        samples->Attach(observer);
    analysis->Attach(observer);
    // The direct call hands the finished analysis to the observer without relying on a later
    // notification.
    observer->Update(analysis);
    InitStreamList();
}

void CGeopane::UseAutoCoverVerifyTool()
{
    // The tool is selected first and then fetched by name to receive the map manager; a null
    // result is skipped.
    SelectToolByCommand<CMoToolAutoCoverVerify>(TRUE);
    if (auto* tool =
            static_cast<CMoToolAutoCoverVerify*>(m_map.GetToolManager()->GetTool(CMoToolAutoCoverVerify::ToolName())))
        tool->SetMapMgr(&m_mapMgr);
}

void CGeopane::DrawAutoCover(CDC* pDC)
{
    // The verify tool's selection is drawn only while that tool is current, and before the layers'
    // segments.
    if (m_map.GetToolManager()->GetCurToolName() == CMoToolAutoCoverVerify::ToolName())
        if (auto* tool = static_cast<CMoToolAutoCoverVerify*>(
                m_map.GetToolManager()->GetTool(CMoToolAutoCoverVerify::ToolName())))
            tool->DrawSelection(pDC);
    const moLib::CMoLayers& layers = m_map.GetLayers();
    // Runs from the last index down to 0, so with three layers the order is 2, 1, 0 and the
    // segments of layer 0 are painted last, over the others. With no layers the index starts at -1
    // and the loop is skipped, which needs a signed type.
    for (short index = static_cast<short>(layers.GetCount() - 1); index >= 0; --index) {
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        const moLib::CMoMapLayer layer(layers.Item(index));
        if (!layer.GetVisible() || !m_mapMgr.IsAutoCoverLayer(layer.GetName()))
            continue;
        if (auto* problems = dynamic_cast<CAutoCoverLayer*>(m_mapMgr.GetAutoCoverLayer(layer.GetName())))
            problems->DrawSegments(pDC);
    }
}
