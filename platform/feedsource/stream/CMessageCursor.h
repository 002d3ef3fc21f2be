/*
 * Declares a cursor that holds a reference to its stream and a row index, so the stream must
 * outlive it.
 */
#pragma once
// The message cursor of a CDataStream.

#include "feedsource/IMessageCursor.h"

class CDataStream;
class LogColumn;

class CMessageCursor : public IMessageCursor {
public:
    explicit CMessageCursor(CDataStream& stream) : m_stream(stream) {}

    void MoveFirst() override;
    int MoveNext(int nStep = 1) override;
    int IsLastMessage() const override;
    int IsEmpty() const override;
    int MoveToMessage(int nMessageID) override;
    int GetMessageID() const override;

    CString GetIEText(int nIEID) const override;
    CString GetIEString(int nIEID) const override;
    CString GetFieldText(const CString& strField) const override;
    CString GetParamText(const CString& strParam) const override;

private:
    CString TextOf(const LogColumn* column) const;

    CDataStream& m_stream;
    // -1 means no row: text reads come back empty and MoveNext answers 0 until MoveFirst or
    // MoveToMessage finds a row.
    long m_row = -1;
};
