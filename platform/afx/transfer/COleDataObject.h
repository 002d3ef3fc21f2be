#pragma once
// The receiving side of data: what a drop or the clipboard offers.

#include "afx/core/CObject.h"
#include "afx/transfer/ClipboardFormats.h"

class QMimeData;

class COleDataObject : public CObject {
    DECLARE_DYNAMIC(COleDataObject)
public:
    COleDataObject() = default;

    // Platform code: reads from data owned elsewhere (a drop event's).
    void Attach(const QMimeData* data) { m_data = data; }
    BOOL AttachClipboard();
    void Release() { m_data = nullptr; }

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, void* lpFormatEtc = nullptr) const;
    // A new block with the data of a format, which the caller frees; null when absent.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, void* lpFormatEtc = nullptr) const;

private:
    const QMimeData* m_data = nullptr;
};
