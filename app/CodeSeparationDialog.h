#pragma once
// The host's code separation settings: the six isolation distances in km, each above 0.

#include <QDialog>

#include <vector>

#include "basekit/config/ConfigRecords.h"

class QDoubleSpinBox;

class CodeSeparationDialog : public QDialog {
public:
    CodeSeparationDialog(const struct_CodeSeparateSetting& setting, QWidget* parent);

    // The distances as the dialog holds them.
    [[nodiscard]] struct_CodeSeparateSetting Setting() const;

private:
    struct_CodeSeparateSetting m_setting;
    std::vector<QDoubleSpinBox*> m_boxes;  // in the order of CodeSeparationFields()
};
