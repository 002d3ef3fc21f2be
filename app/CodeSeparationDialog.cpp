/*
 * Builds one spin box for each row of the field table and reads the boxes back by the same index,
 * so the table's order must not change between the two.
 */
#include "CodeSeparationDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include "CodeSeparationFields.h"

namespace {
constexpr double kLeast = 0.01;
constexpr double kMost = 1000.0;
}  // namespace

CodeSeparationDialog::CodeSeparationDialog(const struct_CodeSeparateSetting& setting, QWidget* parent)
    : QDialog(parent), m_setting(setting)
{
    setWindowTitle(QStringLiteral("码间隔设置"));
    auto* form = new QFormLayout(this);
    for (const CodeSeparationField& field : CodeSeparationFields()) {
        auto* box = new QDoubleSpinBox(this);
        // The range comes before the value: a new box ends at 99.99 and would cut a larger
        // distance. A stored 0 becomes 0.01 here.
        box->setRange(kLeast, kMost);
        box->setDecimals(2);
        box->setValue(setting.*field.distance);
        form->addRow(QString::fromUtf8(field.label), box);
        m_boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

struct_CodeSeparateSetting CodeSeparationDialog::Setting() const
{
    // Starting from the setting given to the constructor keeps the value of any member that the
    // table does not list.
    struct_CodeSeparateSetting setting = m_setting;
    const auto fields = CodeSeparationFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        setting.*fields[i].distance = m_boxes[i]->value();
    return setting;
}
