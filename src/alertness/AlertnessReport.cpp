/*
 * Builds the German result text from the counters in the alertness state, which it only reads.
 */
#include "alertness/AlertnessReport.h"

#include <QStringList>

QString AlertnessResultMessage(const TAlertnessState& state)
{
    // CurrentStep counts from 0: a value of 3 with MaxSteps 10 prints "4 / 10".
    const QStringList lines = {
        QStringLiteral("Ergebnis Alertness:"),
        QString(),
        QStringLiteral("Erreichte Position: %1 / %2").arg(state.CurrentStep + 1).arg(state.MaxSteps),
        QStringLiteral("---------------------"),
        QStringLiteral("Reaktionen: %1").arg(state.TotalHits),
        QStringLiteral("Ausgelassen: %1").arg(state.TotalMisses),
        QStringLiteral("Fehlreaktionen: %1").arg(state.TotalFalseAlarms),
    };
    return lines.join(QStringLiteral("\r\n"));
}
