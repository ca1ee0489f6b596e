/*
 * Turns the counters of an alertness run into the result text. Both public functions share one
 * template and differ only in the callable they pass: one keeps the German source texts, the other
 * looks each up in the translations.
 */
#include "alertness/AlertnessReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The lines' texts; `text` gives each one as it is to appear.
template <typename Text>
QString Lines(const TAlertnessState& state, Text text)
{
    // `text` runs before the numbers go in, because a translation is found by the source with its
    // placeholders. A CurrentStep of 4 with MaxSteps 10 reads "5 / 10".
    const QStringList lines = {
        text(QT_TRANSLATE_NOOP("AlertnessReport", "Ergebnis Alertness:")),
        QString(),
        text(QT_TRANSLATE_NOOP("AlertnessReport", "Erreichte Position: %1 / %2"))
            .arg(state.CurrentStep + 1)
            .arg(state.MaxSteps),
        QStringLiteral("---------------------"),
        text(QT_TRANSLATE_NOOP("AlertnessReport", "Reaktionen: %1")).arg(state.TotalHits),
        text(QT_TRANSLATE_NOOP("AlertnessReport", "Ausgelassen: %1")).arg(state.TotalMisses),
        text(QT_TRANSLATE_NOOP("AlertnessReport", "Fehlreaktionen: %1")).arg(state.TotalFalseAlarms),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

QString AlertnessResultMessage(const TAlertnessState& state)
{
    return Lines(state, [](const char* source) { return QString::fromUtf8(source); });
}

QString ShownAlertnessResult(const TAlertnessState& state)
{
    return Lines(state, [](const char* source) { return QCoreApplication::translate("AlertnessReport", source); });
}
