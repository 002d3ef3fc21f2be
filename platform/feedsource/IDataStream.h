#pragma once
// A stream of messages from a log (a handset or a scanner over one drive).

#include "afx/core/CString.h"

#include <map>

class CStatResult;
class ILogFile;
class IProducer;
class IProducerRunner;
class ISubject;
class IMessageCursor;
class IMessageRecord;

class IDataStream
{
public:
    // The subject kind every stream has: its samples in message order.
    static constexpr int kStreamViewSubject = 1;
    static constexpr bool IsScannerKind(int nStreamType) { return nStreamType == 11 || nStreamType == 14; }

    virtual ~IDataStream() = default;
    virtual CString GetName() const = 0;
    // "TD-SCDMA", "GSM", "WCDMA", "CDMA", "LTE" or "DOUBLEPROTOCOL".
    virtual CString GetProtocolName() const = 0;
    virtual ILogFile* GetSourceFile() const = 0;
    virtual CString GetPlacePath() const = 0;
    // 1 UE, 11 and 14 scanner, other kinds as the log declares them.
    virtual int GetStreamType() const = 0;
    // 2 when the stream is loaded and usable.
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
    // Statistics of an analysis run on the stream, by its subject's statistics key; null when none.
    virtual CStatResult* GetStatResult(int nStatKey) = 0;
    // Gives the stream a producer (owned by the host) that its runner may run; twice is once.
    virtual void AddProducer(IProducer* pProducer) = 0;
    virtual IProducerRunner* GetProducerRunner() = 0;
};
