#pragma once
// The data of a drag (or of the clipboard): memory blocks under clipboard formats.

#include <memory>

#include "afx/core/CObject.h"
#include "afx/core/Point.h"
#include "afx/transfer/ClipboardFormats.h"
#include "afx/transfer/DropEffects.h"

class COleDropSource;
class QMimeData;

class COleDataSource : public CObject {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes the block (it is freed once copied); the format's earlier data is replaced.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, void* lpFormatEtc = nullptr);
    void Empty();
    // Runs a drag with this data and returns the effect the drop target chose
    // (DROPEFFECT_NONE when it was cancelled). Headless runs use the drag hook
    // (afx::SetDragDropHook) when one is set.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    // Puts the data on the clipboard.
    void SetClipboard();

    // Platform code: a new QMimeData holding the data.
    std::unique_ptr<QMimeData> CreateMimeData() const;

private:
    std::unique_ptr<QMimeData> m_data;
};
