#include "drivetest/CNetStreamLists.h"

#include "cells/ProtocolNames.h"
#include "cells/ProtocolTypeEnum.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"

namespace {

// The list a usable stream of this protocol and kind belongs to; null when it belongs to none.
std::vector<IDataStream*>* ListFor(int protocol, int kind, std::vector<IDataStream*>& td,
                                   std::vector<IDataStream*>& gsm, std::vector<IDataStream*>& lte)
{
    const bool ueOrScanKind = kind == 1 || kind == 3 || kind == 5;
    if (protocol == TDSCDMA && ueOrScanKind)
        return &td;
    if (protocol == GSM && ueOrScanKind)
        return &gsm;
    if (protocol == LTE && (kind == 1 || kind == 3))
        return &lte;
    return nullptr;
}

constexpr int kUsableState = 2;

} // namespace

void CNetStreamLists::SortByNetwork(std::vector<IDataStream*>& tdStreams, std::vector<IDataStream*>& gsmStreams,
                                    std::vector<IDataStream*>& lteStreams) const
{
    tdStreams.clear();
    gsmStreams.clear();
    lteStreams.clear();
    if (m_pServiceMgr == nullptr)
        return;
    for (const auto& [fileName, logFile] : m_pServiceMgr->GetLogFileList()) {
        if (logFile == nullptr)
            continue;
        for (const auto& [streamName, stream] : logFile->GetStreams()) {
            if (stream == nullptr || stream->GetState() != kUsableState)
                continue;
            const int protocol = GetProtocolTypeByName(stream->GetProtocolName());
            if (auto* list = ListFor(protocol, stream->GetStreamType(), tdStreams, gsmStreams, lteStreams))
                list->push_back(stream);
        }
    }
}
