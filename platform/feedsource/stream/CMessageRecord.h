#pragma once
// One message of a CDataStream, addressed by its row.

#include "feedsource/IMessageRecord.h"

#include <cstddef>

class CDataStream;

class CMessageRecord : public IMessageRecord {
public:
    CMessageRecord(CDataStream& stream, size_t row) : m_stream(&stream), m_row(row) {}

    int GetMessageID() const override;
    int GetIEValue(int nIEID, float& fValue) const override;
    void SetIEValue(int nIEID, float fValue) override;

private:
    CDataStream* m_stream;
    size_t m_row;
};
