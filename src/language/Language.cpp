/*
 * Decides at start which language the program speaks and loads the texts for it. StartInLanguage
 * runs the steps in order: LanguageOption reads the command line, ChooseLanguage weighs that
 * against the environment, and Translations::Load looks for the files. If the program's own file
 * is missing, the choice falls back to German and is loaded again. Loading only holds the
 * translators; Install hands them to the application as a separate step.
 */
#include "language/Language.h"

#include "folders/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kProgramFile = QStringLiteral("siravel4_");
const QString kQtFile = QStringLiteral("qtbase_");

// "en" of "en-GB", "en_US.UTF-8", "EN".
QString LanguageOf(const QString& name)
{
    // The codeset goes first, then the modifier, then the country: "de_DE.UTF-8@euro" becomes
    // "de_DE", then "de".
    QString language = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    language = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return language.toLower();
}

// The C and POSIX locales, with or without a codeset ("C.UTF-8").
bool IsCLocale(const QString& name)
{
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    return base == QLatin1String("C") || base == QLatin1String("POSIX");
}

// The locale a language is shown in without a country of the user's.
QLocale DefaultLocale(const QString& language)
{
    if (language == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::German, QLocale::Germany);
}

// The first interface language of `language`, as a locale; else its default.
QLocale LocaleFor(const QString& language, const QStringList& uiLanguages)
{
    for (const QString& ui : uiLanguages)
        if (LanguageOf(ui) == language) {
            // This keeps the user's country: "en-GB" gives British dates for English. A name
            // QLocale does not know turns into the C locale and is passed over.
            const QLocale locale(ui);
            if (locale.language() != QLocale::C)
                return locale;
        }
    return DefaultLocale(language);
}

QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

}  // namespace

const QStringList& ProgramLanguages()
{
    // The order matters: the first entry is the language of the sources and the fallback
    // throughout.
    static const QStringList languages{QStringLiteral("de"), QStringLiteral("en")};
    return languages;
}

bool HasLanguage(const QString& language)
{
    return ProgramLanguages().contains(language);
}

LanguageEnvironment LanguageEnvironment::OfThisProcess()
{
    return {Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"), QLocale::system().uiLanguages()};
}

LanguageChoice ChooseLanguage(const LanguageEnvironment& environment, const QString& requested)
{
    const QString asked = requested.trimmed().toLower();
    // An unsupported request, such as "fr", is no error; the environment decides then.
    if (HasLanguage(asked))
        return {asked, LocaleFor(asked, environment.UiLanguages), QStringLiteral("--language")};
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; an empty one counts as unset.
    QString messages = environment.LcAll;
    if (messages.isEmpty())
        messages = environment.LcMessages;
    if (messages.isEmpty())
        messages = environment.Lang;
    const QString german = ProgramLanguages().constFirst();
    if (messages.isEmpty() || IsCLocale(messages))
        return {german, DefaultLocale(german),
                messages.isEmpty() ? QStringLiteral("no locale set") : QStringLiteral("locale %1").arg(messages)};
    // The variables only told whether a locale is set; the language comes from this list, in its
    // order. With "fr-FR", "en-GB" the result is English with the British locale.
    for (const QString& ui : environment.UiLanguages) {
        const QString language = LanguageOf(ui);
        if (HasLanguage(language))
            return {language, LocaleFor(language, {ui}), QStringLiteral("ui language %1").arg(ui)};
    }
    // No entry is German here, or the loop would have returned, so the locale is de_DE.
    return {german, LocaleFor(german, environment.UiLanguages), QStringLiteral("no ui language of the program's")};
}

std::optional<QString> LanguageOption(const QStringList& arguments)
{
    std::optional<QString> value;
    // Starts behind the program name; a later option overrides an earlier one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--"))
            break;
        const QString name = a.startsWith(QLatin1String("--")) ? a.mid(2) : a.startsWith(QLatin1Char('-')) ? a.mid(1) : QString();
        // sizeof counts the closing zero, so 10 - 1 = 9 characters are cut. "--language=" alone
        // yields an empty value, which ChooseLanguage treats like none.
        if (name.startsWith(QLatin1String("language=")))
            value = name.mid(int(sizeof "language=") - 1);
        else if (name == QLatin1String("language") && i + 1 < arguments.size())
            value = arguments.at(++i);
    }
    return value;
}

TranslationFolders TranslationFolders::ForProgram(const QString& programFolder)
{
    const QString program = QDir::cleanPath(programFolder);
    return {{program + QStringLiteral("/translations"),
             QDir::cleanPath(program + QStringLiteral("/../share/siravel4/translations"))},
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

TranslationFolders TranslationFolders::ForThisProgram()
{
    return ForProgram(DataFolders::ThisProgramFolder());
}

Translations Translations::Load(const QString& language, const TranslationFolders& folders)
{
    Translations t;
    // German is the sources' own language: the program has no file for it.
    if (language != ProgramLanguages().constFirst()) {
        auto own = std::make_shared<QTranslator>();
        for (const QString& folder : folders.Program)
            if (own->load(kProgramFile + language, folder)) {
                t.m_program = std::move(own);
                t.m_programFile = t.m_program->filePath();
                break;
            }
        if (!t.m_program)
            t.m_problems << QStringLiteral("Siravel 4: no translation %1%2.qm in %3; the texts stay German")
                                .arg(kProgramFile, language, folders.Program.join(QStringLiteral(", ")));
    }
    // Qt's own texts, where the machine has them (qt6-translations-l10n).
    auto qt = std::make_shared<QTranslator>();
    if (!folders.Qt.isEmpty() && qt->load(kQtFile + language, folders.Qt)) {
        t.m_qt = std::move(qt);
        t.m_qtFile = t.m_qt->filePath();
    }
    return t;
}

void Translations::Install() const
{
    // Qt asks the translator installed last first, so the program's texts go in after Qt's and win
    // where both have one. The application does not own them: this object or a copy must live
    // while they are in use.
    for (const auto& translator : {m_qt, m_program})
        if (translator)
            QCoreApplication::installTranslator(translator.get());
}

void Translations::Remove() const
{
    for (const auto& translator : {m_qt, m_program})
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
}

QString StartLanguage::Summary() const
{
    return QStringLiteral("language %1 (%2; %3)").arg(Choice.Language, Choice.Locale.name(), Choice.Reason);
}

StartLanguage StartInLanguage(const QStringList& arguments, const LanguageEnvironment& environment,
                              const TranslationFolders& folders)
{
    StartLanguage start;
    start.Choice = ChooseLanguage(environment, LanguageOption(arguments).value_or(QString()));
    start.Loaded = Translations::Load(start.Choice.Language, folders);
    // Taken before the fallback, which replaces Loaded and would lose the message about the
    // missing file.
    start.Problems = start.Loaded.Problems();
    // Without the program's translation the program speaks German, Qt's
    // texts, dates and numbers included, rather than two languages at once.
    const QString german = ProgramLanguages().constFirst();
    if (start.Choice.Language != german && start.Loaded.ProgramFile().isEmpty()) {
        // The country is looked up anew for German: a user with "en-US", "de-AT" gets Austrian
        // dates.
        start.Choice = {german, LocaleFor(german, environment.UiLanguages),
                        start.Choice.Reason + QStringLiteral(", but no translation")};
        start.Loaded = Translations::Load(german, folders);
    }
    // Reaches only default-constructed QLocale objects made after this call, so it has to come
    // before dates and numbers are formatted.
    QLocale::setDefault(start.Choice.Locale);
    return start;
}
