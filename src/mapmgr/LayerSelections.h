#pragma once
// The selections of the map's layers, one recordset per layer name, as the layer manager reads and
// sets them. The select tool (tools/CMoToolSelect) keeps them and implements this, so that the
// manager stands below the tools without including them; CMoToolSelect says what each does.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoRecordset.h"

class LayerSelections {
public:
    // The name the select tool is registered under in the map's tool manager.
    static constexpr const char* kToolName = "ToolSelect";

    [[nodiscard]] virtual moLib::CMoRecordset GetSelection(const CString& layerName, int* mode) const = 0;
    virtual int SetSelection(const CString& layerName, const moLib::CMoRecordset& records) = 0;
    virtual void ClearSelection(const CString& layerName) = 0;

protected:
    ~LayerSelections() = default;
};
