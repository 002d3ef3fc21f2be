/*
 * Sorts the usable streams of all open log files into three lists by network, for the handset
 * kinds each network accepts. SortByNetwork walks the files and their streams in list order and
 * ListFor names the target list, so each stream lands in one list at most. The lists receive the
 * log files' own stream pointers, not copies.
 */
#include "drivetest/CNetStreamLists.h"

#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "network/ProtocolNames.h"

namespace {

// The list a usable stream of this protocol and kind belongs to; null when it belongs to none.
std::vector<IDataStream*>* ListFor(ProtocolTypeEnum protocol, int kind, std::vector<IDataStream*>& td,
                                   std::vector<IDataStream*>& gsm, std::vector<IDataStream*>& lte)
{
    // TD-SCDMA and GSM take three of the handset kinds, LTE two of them.
    const bool lteKind = kind == IDataStream::kUeStream || kind == IDataStream::kUeStream3;
    // kUeStream5 counts for TD-SCDMA and GSM only; an LTE stream of that kind falls through to
    // null and is left out.
    const bool tdOrGsmKind = lteKind || kind == IDataStream::kUeStream5;
    if (protocol == TDSCDMA && tdOrGsmKind)
        return &td;
    if (protocol == GSM && tdOrGsmKind)
        return &gsm;
    if (protocol == LTE && lteKind)
        return &lte;
    return nullptr;
}

}  // namespace

void CNetStreamLists::SortByNetwork(std::vector<IDataStream*>& tdStreams, std::vector<IDataStream*>& gsmStreams,
                                    std::vector<IDataStream*>& lteStreams) const
{
    // Cleared before the manager is checked, so without one the caller gets empty lists and not
    // those of an earlier call.
    tdStreams.clear();
    gsmStreams.clear();
    lteStreams.clear();
    if (m_pServiceMgr == nullptr)
        return;
    for (const auto& [fileName, logFile] : m_pServiceMgr->GetLogFileList()) {
        if (logFile == nullptr)
            continue;
        for (const auto& [streamName, stream] : logFile->GetStreams()) {
            if (stream == nullptr || stream->GetState() != IDataStream::kUsableState)
                continue;
            const ProtocolTypeEnum protocol = GetProtocolTypeByName(stream->GetProtocolName());
            if (auto* list = ListFor(protocol, stream->GetStreamType(), tdStreams, gsmStreams, lteStreams))
                list->push_back(stream);
        }
    }
}
