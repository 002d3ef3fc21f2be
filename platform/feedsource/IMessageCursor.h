#pragma once
// Walks a stream's messages in MessageID order and reads the current one as text.
// Texts of numbers are their shortest exact form; a value the message lacks is
// empty from GetIEText and GetFieldText, and "-255" (the no-value mark) from GetIEString.

#include "afx/core/CString.h"

class IMessageCursor {
public:
    virtual ~IMessageCursor() = default;
    virtual void MoveFirst() = 0;
    // 1 when the cursor moved; on the last message it stays and answers 0.
    virtual int MoveNext(int nStep = 1) = 0;
    // 1 on the last message, and on a stream without messages.
    virtual int IsLastMessage() const = 0;
    virtual int IsEmpty() const = 0;
    // 1 when the message exists; the cursor then stands on it.
    virtual int MoveToMessage(int nMessageID) = 0;
    // Negative when the stream has no messages.
    virtual int GetMessageID() const = 0;

    virtual CString GetIEText(int nIEID) const = 0;
    virtual CString GetIEString(int nIEID) const = 0;
    virtual CString GetFieldText(const CString& strField) const = 0;
    // A parameter named as in the IE table; the same text as GetFieldText.
    virtual CString GetParamText(const CString& strParam) const = 0;
};
