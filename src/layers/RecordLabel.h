#pragma once
// The label a layer's setting gives each feature in "CUST_LABEL": the text of every custom label
// field followed by a space, each after its field name and a colon when the setting asks for
// detail. A load writes it into each feature it adds, so that applying the setting after the
// load finds the labels in place and the files need no second write.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"

#include <vector>

class CMapLayerSetting;

class RecordLabel {
public:
    // Labels nothing.
    RecordLabel() = default;
    // The setting's labels on the features of records; labels nothing when the records cannot
    // be changed or have no label field.
    RecordLabel(const CMapLayerSetting& setting, const moLib::CMoRecordset& records);

    [[nodiscard]] bool Labels() const { return !m_label.IsEmpty(); }
    // Every label it writes is empty: the setting has no label field.
    [[nodiscard]] bool Blank() const { return m_vecNames.empty(); }
    // Stores the label of the records' current feature when it differs from the one it has.
    void Write(moLib::CMoRecordset& records);
    // Write of every record at once, the labels made on several threads.
    void WriteAll(moLib::CMoRecordset& records);

private:
    // The label of a feature whose fields' texts textOf(field) gives.
    template <typename TextOf>
    [[nodiscard]] CString LabelOf(const TextOf& textOf) const;

    std::vector<CString> m_vecNames;
    bool m_detail = false;
    std::vector<moLib::CMoField> m_vecSources;
    moLib::CMoField m_label;
};
