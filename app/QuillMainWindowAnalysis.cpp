// The host's analyses on a map window: a stream's pilot pollution or neighbour optimisation made
// and shown, the host's current record moved, a problem segment of the automatic coverage chosen.
#include <QCoreApplication>
#include <QMenu>

#include "ProblemSegmentDock.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/window/Cursors.h"
#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/AutoCoverageProducer.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "feedsource/analysis/NeighborOptimizeProducer.h"
#include "feedsource/analysis/PilotPollutionProducer.h"

namespace {

// Makes analyses of loaded streams, shows them as map layers and moves the current record or
// problem segment. An analysis is a subject of its stream, found under a numeric key: ShowAnalysis
// has the services make it and then fetches it by the same key for the map window. SelectSegment
// and ShowProblemSegments make nothing; they look up the automatic coverage analysis of the stream
// named by g_strActiveStreamName and cope with its absence. The menu is the interactive way into
// ShowAnalysis.
constexpr int kNeighbourOptimisation = NeighborOptimizeProducer::kSubjectSlot;

// Pilot pollution is found in what a scanner heard: only a scanner stream can take it.
bool TakesAnalysis(const IDataStream& stream, int key)
{
    // Only the pilot pollution key depends on the kind of stream: key 21, neighbour optimisation,
    // passes for any stream, key 16 only for a scanner's.
    return key != PilotPollutionProducer::kSubjectType || IDataStream::IsScannerKind(stream.GetStreamType());
}

}  // namespace

bool QuillMainWindow::ShowAnalysis(const CString& mapName, const CString& stream, int key, CString* error)
{
    // The window, the stream and its kind are checked before anything is made, so a refusal up to
    // here leaves the stream's analyses untouched.
    if (!FindMapWindow(mapName))
        return Refuse(error, CString("没有地图窗口 ") + mapName);
    CServiceManager& services = m_session.Services();
    IDataStream* data = services.GetDataStream(stream);
    if (!data)
        return Refuse(error, CString("没有打开的数据流 ") + stream);
    if (!TakesAnalysis(*data, key))
        return Refuse(error, CString("数据流 ") + stream + " 不是扫频数据流，不能做导频污染分析");
    // A result of 1 is not enough by itself: the subject must also exist under the key, since it
    // is what the layer is attached to below.
    if (services.ActivateStream(stream, key, 1) != 1 || !data->GetSubject(key))
        return Refuse(error, CString("数据流 ") + stream + " 不能做这项分析");
    const CString layerName = ConstructLayerName(mapName, stream, "", key);
    if (!ShowSubjectOnMap(mapName, layerName, key, data->GetSubject(key)))
        return Refuse(error, CString("地图窗口 ") + mapName + " 没有显示图层 " + layerName);
    // Pending events, repaints among them, run before the method returns. Other slots can run here
    // too, so callers should not keep window or stream pointers across the call.
    QCoreApplication::processEvents();
    return true;
}

bool QuillMainWindow::SelectRecord(const CString& stream, int messageId, CString* error)
{
    IDataStream* data = m_session.Services().GetDataStream(stream);
    // An unknown stream and a stream without a stream-view subject both end as null here and get
    // the same refusal.
    ISubject* samples = data ? data->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
    if (!samples)
        return Refuse(error, CString("没有打开的数据流 ") + stream);
    if (!samples->SelectRecord(messageId, nullptr)) {
        CString reason;
        reason.Format("数据流 %s 中没有 MessageID 为 %d 的记录", stream.GetString(), messageId);
        return Refuse(error, reason);
    }
    QCoreApplication::processEvents();
    return true;
}

bool QuillMainWindow::SelectSegment(int category, int segment, CString* error)
{
    IDataStream* data =
        g_strActiveStreamName.IsEmpty() ? nullptr : m_session.Services().GetDataStream(g_strActiveStreamName);
    if (!data)
        return Refuse(error, "没有当前数据流：--segment 需要先用 --stream 选定数据流");
    // dynamic_cast passes null through, so a stream that has no such analysis yet and a subject of
    // another type are refused alike.
    auto* analysis =
        dynamic_cast<CAutomaticCoverageAnalysisData*>(data->GetSubject(AutoCoverageProducer::kSubjectSlot));
    if (!analysis)
        return Refuse(error, CString("数据流 ") + data->GetName() + " 还没有覆盖自动化分析");
    const int count = analysis->GetSegmentCount(category);
    // Segments count from 1 and categories from 0: with three segments in a category, 1 to 3 pass
    // while 0 and 4 are refused.
    if (category < 0 || category >= CAutomaticCoverageAnalysisData::kCategories || segment < 1 || segment > count) {
        CString reason;
        reason.Format("问题类别 %d 没有第 %d 个问题路段（共 %d 个）", category, segment, count);
        return Refuse(error, reason);
    }
    analysis->SelectSegment(category, static_cast<unsigned short>(segment), nullptr);
    // The segment's first sample becomes the stream's current record, which the problem layers
    // mark on the map: the segment's own line may be too short to be seen.
    const int first = analysis->GetCoverageProblemProbeDataByType(category)->GetFirstMessageOfSegment(segment);
    // Without a first sample (a negative id) the segment stays chosen, the current record stays
    // where it was, and the call still succeeds.
    if (ISubject* samples = data->GetSubject(IDataStream::kStreamViewSubject); samples && first >= 0)
        samples->SelectRecord(first, nullptr);
    QCoreApplication::processEvents();
    return true;
}

void QuillMainWindow::FillAnalysisMenu(QMenu& menu)
{
    // The menu is rebuilt on each opening, so a stream closed since the last time leaves no entry
    // behind.
    menu.clear();
    const std::vector<CString> streams = m_session.Services().GetStreamNames(1);
    if (streams.empty()) {
        menu.addAction(QStringLiteral("（没有打开的数据流）"))->setEnabled(false);
        return;
    }
    for (const CString& stream : streams) {
        QMenu* analyses = menu.addMenu(QString::fromUtf8(stream.GetString()));
        const IDataStream* data = m_session.Services().GetDataStream(stream);
        // The action keeps its own copy of the stream's name, because the list of names is gone by
        // the time the user clicks. The entry is also greyed when the stream can no longer be
        // found.
        analyses
            ->addAction(QStringLiteral("导频污染分析"), this,
                        [this, stream] { OnShowAnalysis(stream, PilotPollutionProducer::kSubjectType); })
            ->setEnabled(data && TakesAnalysis(*data, PilotPollutionProducer::kSubjectType));
        // This entry is not greyed; a stream that cannot take the analysis is refused by
        // ShowAnalysis, with a message.
        analyses->addAction(QStringLiteral("邻区优化分析"), this,
                            [this, stream] { OnShowAnalysis(stream, kNeighbourOptimisation); });
    }
}

void QuillMainWindow::OnShowAnalysis(const CString& stream, int key)
{
    CString title;
    // ActiveMapTitle has already told the user, so the return is silent.
    if (!ActiveMapTitle(title))
        return;
    CString error;
    CWaitCursor wait;
    if (!ShowAnalysis(title, stream, key, &error))
        UserReport::Error(error);
}

void QuillMainWindow::ShowProblemSegments()
{
    IDataStream* data =
        g_strActiveStreamName.IsEmpty() ? nullptr : m_session.Services().GetDataStream(g_strActiveStreamName);
    // Without an active stream or an analysis the dock is given null, so it does not keep showing
    // the segments of an earlier stream.
    m_segments->Show(
        data ? dynamic_cast<CAutomaticCoverageAnalysisData*>(data->GetSubject(AutoCoverageProducer::kSubjectSlot))
             : nullptr);
}
