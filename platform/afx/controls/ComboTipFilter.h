#pragma once
// Internal: the tips of a combo box whose items may be longer than the box is wide. Over
// the drop-down list, an item whose text does not fit shows its full text as a tip; over
// the closed box, the current text does when it does not fit.

#include <QObject>

class QComboBox;
class QFontMetrics;
class QString;

class ComboTipFilter : public QObject {
public:
    // Installs the tips on the combo box (once; the filter lives as long as the box).
    static void Install(QComboBox* combo);
    // The tip for a text shown in the given width: the text when it does not fit, else empty.
    static QString TipFor(const QFontMetrics& metrics, const QString& text, int width);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ComboTipFilter(QComboBox* combo);

    QComboBox* m_combo;
};
