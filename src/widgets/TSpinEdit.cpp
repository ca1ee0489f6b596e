#include "widgets/TSpinEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The number `text` spells: a sign and decimal digits, blanks around
// allowed; nullopt for anything else. Numbers beyond 64 bits come back as
// the largest or smallest 64-bit value, which is beyond any int limit.
std::optional<qlonglong> WholeNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)0*([0-9]+)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool negative = m.capturedView(1) == QLatin1String("-");
    const QString digits = m.captured(2);
    if (digits.length() > 18)
        return negative ? std::numeric_limits<qlonglong>::min() : std::numeric_limits<qlonglong>::max();
    const qlonglong magnitude = digits.toLongLong();
    return negative ? -magnitude : magnitude;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // Text that is not final is settled by fixup(), not refused.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::Value() const
{
    return Interpret(lineEdit()->text(), minimum(), maximum());
}

int TSpinEdit::Interpret(const QString& text, int minimum, int maximum)
{
    const std::optional<qlonglong> v = WholeNumber(text);
    if (!v)
        return minimum;
    return static_cast<int>(std::clamp<qlonglong>(*v, minimum, maximum));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // Anything may be typed; only a whole number inside the range is final.
    const std::optional<qlonglong> v = WholeNumber(input);
    return v && *v >= minimum() && *v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TSpinEdit::valueFromText(const QString& text) const
{
    return Interpret(text, minimum(), maximum());
}

void TSpinEdit::fixup(QString& input) const
{
    input = textFromValue(Interpret(input, minimum(), maximum()));
}
