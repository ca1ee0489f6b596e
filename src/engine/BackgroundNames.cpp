/*
 * Name builds the stored German form, and Shown recognises that form and puts the number into the
 * translated one. ShownStored sends background names to Shown and looks other texts up directly.
 */
#include "engine/BackgroundNames.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstring>
#include <string>

namespace {

// The macro only marks the text for translation; the value stays German.
const char* const kName = QT_TRANSLATE_NOOP("Backgrounds", "Hintergrund %1");
const char* const kMissingName = QT_TRANSLATE_NOOP("Backgrounds", "Hintergrund %1 (fehlt)");

}  // namespace

namespace BackgroundNames {

QString Name(int number, bool missing)
{
    return QString::fromUtf8(missing ? kMissingName : kName).arg(number);
}

QString Shown(const QString& name)
{
    // Must keep matching the two constants above, or stored names would be shown untranslated.
    static const QRegularExpression pattern(QStringLiteral("^Hintergrund ([0-9]+)( \\(fehlt\\))?$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return name;
    // "Hintergrund 3 (fehlt)" captures "3" and the suffix, which selects kMissingName.
    return QCoreApplication::translate("Backgrounds", m.hasCaptured(2) ? kMissingName : kName).arg(m.captured(1));
}

QString ShownStored(const char* context, std::string_view text)
{
    const QString stored = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (std::strcmp(context, "Backgrounds") == 0)
        return Shown(stored);
    // Looked up by the text's bytes, as the translation keeps its source.
    return QCoreApplication::translate(context, std::string(text).c_str());
}

}  // namespace BackgroundNames
