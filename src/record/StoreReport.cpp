/*
 * Builds the operator's message from a StoreReport. StoreReportMessage takes the text for the
 * report's kind from Message and appends the losses of the previous program, which LostLines
 * translates line by line. The German source texts pass through tr, get their CR LF line ends from
 * Lines and only then receive path, error and other values. The result goes back to UTF-8.
 */
#include "record/StoreReport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The messages in the chosen language. Their lines end in LF in the
// translation and in CR LF in the message.
class StoreReportTexts {
    // Gives the class a static tr() with the context "StoreReport", which differs from the class
    // name. The translations are looked up under that context.
    Q_DECLARE_TR_FUNCTIONS(StoreReport)

public:
    // Must run before arg() fills the placeholders: inserted lines that already end in CR LF would
    // otherwise become CR CR LF.
    static QString Lines(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

    // The lines of the runs not saved, as the loss note keeps them (in
    // German, "Lauf ab <moment>, <seconds> s"); a line of another shape as
    // it is.
    static QString LostLines(const std::string& note)
    {
        // Captures moment and seconds so that only the words around them are translated: "Lauf ab
        // X, 95 s" yields "X" and "95". The pattern must keep step with the German form in which
        // the note is stored, whatever language is chosen.
        static const QRegularExpression line(QStringLiteral("^Lauf ab (.+), (-?\\d+) s$"));
        QStringList lines = Utf8(note).split(QStringLiteral("\r\n"));
        for (QString& l : lines)
            if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
                l = tr("Lauf ab %1, %2 s").arg(m.captured(1), m.captured(2));
        return lines.join(QStringLiteral("\r\n"));
    }

    static QString Message(const StoreReport& r)
    {
        const QString path = Utf8(r.Path);
        // Brings its own leading space and parentheses, so that "%2" vanishes without a trace when
        // the database gave no error text. Path, error and the rest go into one arg() call, which
        // replaces all placeholders at once; a "%2" inside a path therefore stays as it is.
        const QString why = r.Error.empty() ? QString() : QStringLiteral(" (") + Utf8(r.Error) + QLatin1Char(')');
        switch (r.What) {
        case StoreReport::Kind::Opened:
            return {};
        case StoreReport::Kind::MovedAside:
            return Lines(tr("Die Protokolldatei %1 war beschädigt%2.\nSie wurde umbenannt in %3;\n"
                            "ein neues Protokoll wurde begonnen."))
                .arg(path, why, Utf8(r.MovedTo));
        case StoreReport::Kind::CannotWrite:
            return Lines(tr("Das Protokoll %1 kann nicht geschrieben werden%2.\n"
                            "Die Darbietungen laufen, werden aber nicht protokolliert."))
                .arg(path, why);
        case StoreReport::Kind::NewerVersion:
            return Lines(tr("Die Protokolldatei %1 stammt von einer neueren Programmversion%2.\n"
                            "Sie bleibt unverändert; die Darbietungen werden nicht protokolliert."))
                .arg(path, why);
        case StoreReport::Kind::WriteFailed:
            return Lines(tr("Das Protokoll %1 konnte nicht weitergeschrieben werden%2.\n"
                            "Die Darbietungen laufen weiter; das Schreiben wird wiederholt."))
                .arg(path, why);
        case StoreReport::Kind::Foreign:
            return Lines(tr("Die Datei %1 ist kein Sitzungsprotokoll dieses Programms%2.\n"
                            "Sie bleibt unverändert; die Darbietungen werden nicht protokolliert."))
                .arg(path, why);
        case StoreReport::Kind::Damaged:
            return Lines(tr("Die Protokolldatei %1 ist beschädigt%2.\nSie bleibt unverändert.")).arg(path, why);
        case StoreReport::Kind::CannotRead:
            return tr("Das Protokoll %1 kann nicht gelesen werden%2.").arg(path, why);
        // Here LostBefore holds the lines this program is losing now, not those of an earlier one.
        case StoreReport::Kind::LostAtEnd:
            return Lines(tr("Beim Programmende konnte das Protokoll %1 nicht mehr geschrieben werden%2.\n"
                            "Nicht gespeichert:\n%3"))
                .arg(path, why, LostLines(r.LostBefore));
        }
        return {};
    }

    // What the previous program could not save, after the opening's message.
    static QString LostBefore(const StoreReport& r)
    {
        return Lines(tr("Beim letzten Programmende konnte das Protokoll nicht mehr geschrieben werden.\n"
                        "Nicht gespeichert:\n%1"))
            .arg(LostLines(r.LostBefore));
    }
};

}  // namespace

std::string StoreReportMessage(const StoreReport& r)
{
    QString text = StoreReportTexts::Message(r);
    // LostAtEnd has already listed these lines in its own message, so they are not added a second
    // time.
    if (!r.LostBefore.empty() && r.What != StoreReport::Kind::LostAtEnd) {
        // An Opened report has no text of its own; the loss note then stands alone, without blank
        // lines before it.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += StoreReportTexts::LostBefore(r);
    }
    return text.toStdString();
}
