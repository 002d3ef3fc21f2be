#pragma once
// The view's data streams sorted by network (TD-SCDMA, GSM, LTE) for the cell-coverage bar.

#include <vector>

class IDataStream;
class IServiceManager;

class CNetStreamLists {
public:
    CNetStreamLists() = default;

    // The host's services; the view hands them over when the host gives them to it.
    void SetServiceMgr(IServiceManager* serviceMgr) noexcept { m_pServiceMgr = serviceMgr; }
    [[nodiscard]] IServiceManager* GetServiceMgr() const noexcept { return m_pServiceMgr; }

    // Empties the three lists and fills them with the usable streams (IDataStream::kUsableState) of
    // every open log, log files and streams in name order: TD-SCDMA and GSM streams of the handset
    // kinds 1, 3 and 5, LTE streams of kinds 1 and 3 (IDataStream's kUeStream...). Without a service
    // manager the lists stay empty.
    void SortByNetwork(std::vector<IDataStream*>& tdStreams, std::vector<IDataStream*>& gsmStreams,
                       std::vector<IDataStream*>& lteStreams) const;

private:
    IServiceManager* m_pServiceMgr = nullptr;
};
