#pragma once
// Judges the texts a window shows against the program's translation files:
// in English every line shown must be one of the English translations, in
// German one of the source texts, either as it stands or with its %1, %2 …
// filled in. Lines without letters pass, and so do the program's name, the
// texts Qt gives its own standard buttons in the language installed, and
// the plain data a test names (file or profile names).

#include "support/Translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace test {

// A list of texts in a failure message, one to a line.
inline std::string Listed(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')).toStdString();
}

class TextJudge {
public:
    // "en" judges by the translations, "de" by the source texts.
    explicit TextJudge(const QString& language)
    {
        const TranslationTexts texts = ReadTranslationTexts(QStringLiteral("en"));
        const QSet<QString>& known = language == QStringLiteral("de") ? texts.Sources : texts.Translations;
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (const QString& text : known) {
            for (const QString& line : Lines(text)) {
                if (!line.contains(placeholder)) {
                    m_lines.insert(line);
                    continue;
                }
                QString fixed = line;
                if (!fixed.remove(placeholder).contains(QRegularExpression(QStringLiteral("\\p{L}"))))
                    continue;  // a template of nothing but its arguments would let anything pass
                QStringList pieces;
                for (const QString& piece : line.split(placeholder))
                    pieces << QRegularExpression::escape(piece);
                m_templates.emplace_back(QStringLiteral("^") + pieces.join(QStringLiteral("(.+)")) +
                                         QStringLiteral("$"));
            }
        }
        // Qt's own texts on its standard buttons, in the language installed now.
        QDialogButtonBox qt(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                            QDialogButtonBox::Open | QDialogButtonBox::Yes | QDialogButtonBox::No);
        for (QAbstractButton* b : qt.buttons())
            m_qt.insert(b->text());
    }

    // The lines of `shown` that are not in the language.
    QStringList Foreign(const QStringList& shown, const QStringList& data = {}) const
    {
        QStringList foreign;
        for (const QString& text : shown) {
            if (data.contains(text) || m_qt.contains(text))
                continue;
            for (const QString& line : Lines(text))
                if (!Known(line) && !data.contains(line))
                    foreign << line;
        }
        return foreign;
    }

private:
    static QStringList Lines(const QString& text)
    {
        QStringList lines;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }

    bool Known(const QString& line) const
    {
        if (!line.contains(QRegularExpression(QStringLiteral("\\p{L}"))) || line == QStringLiteral("Siravel 4") ||
            m_lines.contains(line))
            return true;
        for (const QRegularExpression& t : m_templates)
            if (t.match(line).hasMatch())
                return true;
        return false;
    }

    QSet<QString> m_lines;
    std::vector<QRegularExpression> m_templates;
    QSet<QString> m_qt;
};

}  // namespace test
