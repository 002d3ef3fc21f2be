#include "cells/QueryRecordLoad.h"

#include "basekit/progress/CProgressWnd.h"
#include "layers/LoadProgress.h"
#include "layers/RecordLabel.h"
#include "listenkit/ISubject.h"

namespace {

// Automatic flushing switched off for a batch of records, and on again however the batch ends.
class RecordBatch {
public:
    explicit RecordBatch(moLib::CMoRecordset& records) : m_records(records) { m_records.SetAutoFlush(FALSE); }
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;
    ~RecordBatch()
    {
        m_records.SetAutoFlush(TRUE);
        m_records.StopEditing();
    }

private:
    moLib::CMoRecordset& m_records;
};

}  // namespace

void LoadQueryRecords(moLib::CMoRecordset records, std::span<ISubject* const> subjects, const CMapLayerSetting* setting,
                      const AddQueryRecord& add, long pointsPerRecord, const QueryLoadText& textOf)
{
    const auto textFor = [&](ISubject* subject) { return CString(textOf ? textOf(subject) : "初始化地图数据..."); };
    CProgressWnd progress;
    progress.GoModal();
    progress.SetText(textFor(subjects.empty() ? nullptr : subjects.front()));
    int total = 0;
    for (ISubject* subject : subjects)
        total += subject->GetRecordTotal();
    progress.SetRange(0, total, 1);
    moLib::CMoFields fields = records.GetFields();
    RecordLabel labels = setting ? RecordLabel(*setting, records) : RecordLabel();
    records.Reserve(total, total * pointsPerRecord);
    const RecordBatch batch(records);
    LoadProgress steps(progress);
    for (ISubject* subject : subjects) {
        if (const CString text = textFor(subject); text != progress.GetText())
            progress.SetText(text);
        subject->MoveFirst();
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
            add(records, fields, subject);
            // The record stands on the feature just added; a record left out finds its
            // predecessor's label in place, or no feature to label.
            labels.Write(records);
            if (!steps.Step())
                return;
        }
    }
}
