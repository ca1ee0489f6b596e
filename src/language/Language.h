// Language: which language the program speaks, chosen once at start, and its translations loaded.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

// The program's texts are German in the sources; every other language is a
// translation compiled into translations/siravel4_<lang>.qm. Qt's own texts
// (file dialogs, standard buttons, the command line's "Usage:") come from
// Qt's qtbase_<lang>.qm, German included.

// The languages the program has, its sources' German first.
const QStringList& ProgramLanguages();
// Whether `language` ("de", "en") is one of ProgramLanguages().
bool HasLanguage(const QString& language);

// What the choice looks at, so that tests need no real locale.
struct LanguageEnvironment {
    // LC_ALL, LC_MESSAGES and LANG as set; empty: unset or empty.
    QString LcAll, LcMessages, Lang;
    // The user's interface languages, most wanted first, as
    // QLocale::uiLanguages() gives them (LANGUAGE's list, where it is set).
    QStringList UiLanguages;

    static LanguageEnvironment OfThisProcess();
};

struct LanguageChoice {
    QString Language;  // one of ProgramLanguages()
    QLocale Locale;    // for dates, times and numbers: QLocale::setDefault
    QString Reason;    // for the start-up report, e.g. "--language", "ui language en-GB"
};

// The choice:
// - `requested` (the --language option) when it is one the program has;
// - German under the C or POSIX locale: the first of LC_ALL, LC_MESSAGES
//   and LANG that is set is "C", "C.<codeset>" or "POSIX", or none is set.
//   LANGUAGE does not count then, as with gettext; Qt alone would let it
//   override a C locale in uiLanguages(), and a test or script that asks for
//   the C locale would get another language from a desktop's LANGUAGE;
// - otherwise the first interface language the program has, matched by its
//   language alone ("en-GB", "en_US" and "en" are English);
// - German where none matches.
// The locale is the interface language that matched, with its country
// (en-GB: en_GB), or for a language given or defaulted without one, the
// first interface language of that language, else de_DE or en_US.
LanguageChoice ChooseLanguage(const LanguageEnvironment& environment, const QString& requested = QString());

// The value of the --language option in `arguments` (the first being the
// program), read before the command line is parsed, since the parser's own
// texts are translated: "--language=en", "--language en", and the same with
// one dash; the last one counts; nothing after "--". nullopt without one.
std::optional<QString> LanguageOption(const QStringList& arguments);

// Where the translations are looked for.
struct TranslationFolders {
    // Searched for siravel4_<lang>.qm in this order.
    QStringList Program;
    // Qt's own translations (qtbase_<lang>.qm).
    QString Qt;

    // `programFolder`/translations (the portable layout and the build's
    // bin/), then `programFolder`/../share/siravel4/translations (installed);
    // Qt's from QLibraryInfo.
    static TranslationFolders ForProgram(const QString& programFolder);
    static TranslationFolders ForThisProgram();
};

// One language's translations, loaded. The translators live as long as the
// value (and its copies); Install() puts them into the application object
// that exists then, and may be called again for a later one.
class Translations {
public:
    static Translations Load(const QString& language, const TranslationFolders& folders);

    void Install() const;
    void Remove() const;

    // The files loaded; empty: none.
    QString ProgramFile() const { return m_programFile; }
    QString QtFile() const { return m_qtFile; }
    // Lines for standard error, such as a translation that is missing.
    const QStringList& Problems() const { return m_problems; }

private:
    std::shared_ptr<QTranslator> m_program, m_qt;
    QString m_programFile, m_qtFile;
    QStringList m_problems;
};

// The start: chooses the language (with the command line's --language),
// loads its translations and sets the default locale to the choice's; the
// caller installs them into each application object it makes. A language
// whose translation is missing falls back to German, with a line in Problems.
struct StartLanguage {
    LanguageChoice Choice;
    Translations Loaded;
    QStringList Problems;  // for standard error

    // One line for the start-up report, e.g. "language en (en_GB; ui language en-GB)".
    QString Summary() const;
};
StartLanguage StartInLanguage(const QStringList& arguments, const LanguageEnvironment& environment,
                              const TranslationFolders& folders);
