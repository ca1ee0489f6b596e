#pragma once

#include <QSpinBox>

// A number field with up and down buttons whose edit takes whatever is typed
// and settles it when the field loses the focus: a whole number outside the
// range becomes the nearest limit, text that is no whole number becomes the
// minimum. Value() reads the shown text by the same rule at any moment, also
// while the edit still holds unsettled text.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The number the shown text stands for, within minimum()..maximum().
    int Value() const;
    // `text` read by the rule above for the range `minimum`..`maximum`.
    static int Interpret(const QString& text, int minimum, int maximum);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};
