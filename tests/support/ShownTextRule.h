#pragma once
// Whether the texts a window shows are in the language of a translation: a
// text passes when it is one of the translation's texts, one of them with
// its %1, %2 … filled by texts that pass in turn (a number, a date, a file
// name …), paragraphs that pass each, a text without letters, or data the
// test names (file names, codes, the notes it typed).

#include "support/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace test {

class ShownTextRule {
public:
    // `texts`: those of the language the window is in (ReadTranslationTexts's
    // Translations, or its Sources for German).
    explicit ShownTextRule(const QSet<QString>& texts)
    {
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (const QString& raw : texts) {
            const QString t = Normal(raw);
            m_texts.insert(t);
            // A lone placeholder says nothing about the text that fills it.
            if (!t.contains(placeholder) || QString(t).remove(placeholder).isEmpty())
                continue;
            QString pattern = QRegularExpression::escape(t);
            // (escape() writes a placeholder's % as "\\%".)
            pattern.replace(QRegularExpression(QStringLiteral("\\\\?%\\d")), QStringLiteral("([\\s\\S]+?)"));
            m_patterns.emplace_back(QStringLiteral("^") + pattern + QStringLiteral("$"));
        }
    }

    // `text` is data, shown as it is in every language.
    void AllowData(const QString& text) { m_data.insert(Normal(text)); }
    // Texts beginning with `prefix` (a folder) are data.
    void AllowDataUnder(const QString& prefix) { m_prefixes << prefix; }
    // A text another room translates in `context` (a stored name shown in
    // the language chosen), tolerated only while no translation of it is
    // loaded: once that room's translation is there, the text shown
    // untranslated fails again.
    void AllowUntranslated(const char* context, const char* source)
    {
        if (QCoreApplication::translate(context, source) == QString::fromUtf8(source))
            m_data.insert(QString::fromUtf8(source));
    }

    bool Passes(const QString& text, int depth = 0) const
    {
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        const QString t = Normal(text);
        // A time's "AM" and "PM" are the locale's, as its digits are.
        const QString words = QString(t).remove(QLocale().amText()).remove(QLocale().pmText());
        if (t.isEmpty() || !words.contains(letter) || m_texts.contains(t) || m_data.contains(t))
            return true;
        for (const QString& p : m_prefixes)
            if (t.startsWith(p))
                return true;
        if (depth > 3)
            return false;
        for (const QRegularExpression& re : m_patterns) {
            const QRegularExpressionMatch m = re.match(t);
            if (!m.hasMatch())
                continue;
            bool all = true;
            for (int i = 1; i <= m.lastCapturedIndex() && all; ++i)
                all = Passes(m.captured(i), depth + 1);
            if (all)
                return true;
        }
        // Paragraphs one after the other, each of them passing.
        for (qsizetype at = t.indexOf('\n'); at > 0; at = t.indexOf('\n', at + 1))
            if (Passes(t.left(at), depth + 1) && Passes(t.mid(at + 1), depth + 1))
                return true;
        return false;
    }

    // The texts that do not pass.
    QStringList Failing(const QStringList& texts) const
    {
        QStringList failing;
        for (const QString& t : texts)
            if (!Passes(t))
                failing << t;
        return failing;
    }

private:
    // Line breaks as the translations write them; without the blanks around.
    static QString Normal(QString text)
    {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text.trimmed();
    }

    QSet<QString> m_texts;
    QSet<QString> m_data;
    QStringList m_prefixes;
    std::vector<QRegularExpression> m_patterns;
};

}  // namespace test
