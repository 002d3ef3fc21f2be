#pragma once
// A stream of messages from a log (a handset or a scanner over one drive).

#include "afx/core/CString.h"

#include <map>
#include <vector>

class CStatResult;
class ILogFile;
class IProducer;
class IProducerRunner;
class ISubject;
class IMessageCursor;
class IMessageRecord;

class IDataStream {
public:
    // The subject kind every stream has: its samples in message order.
    static constexpr int kStreamViewSubject = 1;

    // Stream kinds (GetStreamType) as logs declare them. Kinds 1, 3, 5 and 10 are drive-test
    // handset (UE) streams, 11 and 14 scanner streams; what sets the kinds of one group apart
    // is the log's own. A log that declares no kind holds a kUeStream.
    static constexpr int kUeStream = 1;
    static constexpr int kUeStream3 = 3;
    static constexpr int kUeStream5 = 5;
    static constexpr int kUeStream10 = 10;
    static constexpr int kScannerStream = 11;
    static constexpr int kScannerStream14 = 14;
    static constexpr bool IsScannerKind(int nStreamType)
    {
        return nStreamType == kScannerStream || nStreamType == kScannerStream14;
    }

    // The state (GetState) of a stream that is loaded and usable.
    static constexpr int kUsableState = 2;

    virtual ~IDataStream() = default;
    virtual CString GetName() const = 0;
    // "TD-SCDMA", "GSM", "WCDMA", "CDMA", "LTE" or "DOUBLEPROTOCOL".
    virtual CString GetProtocolName() const = 0;
    virtual ILogFile* GetSourceFile() const = 0;
    virtual CString GetPlacePath() const = 0;
    // One of the kinds above, or another kind the log declares.
    virtual int GetStreamType() const = 0;
    // kUsableState when the stream is loaded and usable.
    virtual int GetState() const = 0;
    // The stream's subject of a kind (kStreamViewSubject = stream view); null for kinds it has none of.
    virtual ISubject* GetSubject(int nSubjectType) = 0;
    virtual int IsRouteBased() const = 0;
    virtual int HasPosition() const = 0;
    // Number of numbered fields prefix + "_" + n.
    virtual int GetFieldCount(const CString& strPrefix) const = 0;
    virtual int GetMessageCount() const = 0;
    // The stream's cursor, standing on the first message; owned by the stream.
    virtual IMessageCursor* GetMessageCursor() = 0;
    // Every message by MessageID; the records are owned by the stream.
    virtual const std::map<int, IMessageRecord*>& GetMessageMap() = 0;
    // One IE of every message in MessageID order, as IMessageRecord::GetIEValue reads it, NaN
    // where a message has none: one pass over a column instead of a lookup per message.
    virtual std::vector<float> GetIEValues(int nIEID) = 0;
    // Statistics of an analysis run on the stream, by its subject's statistics key; null when none.
    virtual CStatResult* GetStatResult(int nStatKey) = 0;
    // Gives the stream a producer (owned by the host) that its runner may run; twice is once.
    virtual void AddProducer(IProducer* pProducer) = 0;
    virtual IProducerRunner* GetProducerRunner() = 0;
};
