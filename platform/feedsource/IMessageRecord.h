#pragma once
// One message of a data stream, read and written by IE id. A value written
// is seen by every reader of the stream, by name and by id.

class IMessageRecord {
public:
    virtual ~IMessageRecord() = default;
    virtual int GetMessageID() const = 0;
    // 1 when the message has a value for the IE.
    virtual int GetIEValue(int nIEID, float& fValue) const = 0;
    // Creates the IE's column in the stream when it has none yet.
    virtual void SetIEValue(int nIEID, float fValue) = 0;
};
