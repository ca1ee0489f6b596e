/*
 * Tests how the program picks its language and loads the translation for it. Two table tests check
 * the pure steps, choosing from locale variables and interface languages and reading the option
 * from the arguments. The fixture tests then copy the built siravel4_en.qm into a temporary
 * program folder and follow the path from finding the file to installing it and seeing translated
 * text. StartInLanguage changes the process-wide default locale and Install the application's
 * translators, so the tests that use them put both back before they end.
 */
#include "language/Language.h"

#include "support/Translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <optional>

namespace {

TEST(Language, IsChosenFromTheLocaleAndTheInterfaceLanguages)
{
    // One start: the three locale variables, the interface languages in order of preference and
    // the --language value, followed by the expected language and locale. An empty string stands
    // for a variable or option that is not set.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        QStringList ui;
        const char* requested;
        const char* language;
        const char* locale;
    };
    // The rows also fix the precedence of the variables: LC_ALL=POSIX gives German although LANG
    // is en_US.UTF-8, and so does LC_MESSAGES=C. With fr-FR, en-GB, de-DE the first entry is
    // passed over and the second decides, giving en_GB. The requested "DE" shows that case does
    // not matter.
    const Case cases[] = {
        // Nothing set, or the C or POSIX locale: German, whatever LANGUAGE asks.
        {"", "", "", {}, "", "de", "de_DE"},
        {"", "", "C", {"en-US"}, "", "de", "de_DE"},
        {"", "", "C.UTF-8", {"en-GB", "en"}, "", "de", "de_DE"},
        {"POSIX", "", "en_US.UTF-8", {"en-US"}, "", "de", "de_DE"},
        {"", "C", "en_US.UTF-8", {"en-US"}, "", "de", "de_DE"},
        // The first interface language the program has, with its country.
        {"", "", "en_US.UTF-8", {"en-US"}, "", "en", "en_US"},
        {"", "", "en_GB.UTF-8", {"en-GB", "en"}, "", "en", "en_GB"},
        {"", "", "de_AT.UTF-8", {"de-AT"}, "", "de", "de_AT"},
        {"", "", "fr_FR.UTF-8", {"fr-FR", "en-GB", "de-DE"}, "", "en", "en_GB"},
        {"", "", "en_US.UTF-8", {"en"}, "", "en", "en_US"},
        // None the program has: German.
        {"", "", "fr_FR.UTF-8", {"fr-FR", "it"}, "", "de", "de_DE"},
        // --language over the locale, with the user's country where it fits.
        {"", "", "de_DE.UTF-8", {"de-DE"}, "en", "en", "en_US"},
        {"", "", "en_GB.UTF-8", {"en-GB"}, "de", "de", "de_DE"},
        {"", "", "de_CH.UTF-8", {"en-GB", "de-CH"}, "DE", "de", "de_CH"},
        {"", "", "C", {}, "en", "en", "en_US"},
        // A language the program does not have is no choice (the parser refuses it).
        {"", "", "en_US.UTF-8", {"en-US"}, "fr", "en", "en_US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("LC_ALL=%1 LC_MESSAGES=%2 LANG=%3 ui=%4 --language=%5")
                         .arg(c.lcAll, c.lcMessages, c.lang, c.ui.join(','), c.requested)
                         .toStdString());
        const LanguageChoice choice = ChooseLanguage({c.lcAll, c.lcMessages, c.lang, c.ui}, c.requested);
        EXPECT_EQ(choice.Language, c.language);
        EXPECT_EQ(choice.Locale.name(), c.locale);
        // Only the presence of a reason is checked here, not its wording.
        EXPECT_FALSE(choice.Reason.isEmpty());
    }
}

TEST(Language, IsReadFromTheArgumentsAsTheParserReadsThem)
{
    struct Case {
        QStringList args;
        std::optional<QString> value;
    };
    // One dash works like two, and the value may follow "=" or be the next argument. An option
    // without a value counts as not given, "--" ends the options, and the name must match whole,
    // so --languages is not taken for --language.
    const Case cases[] = {
        {{"siravel4"}, std::nullopt},
        {{"siravel4", "--canvas=raster", "--language=en"}, "en"},
        {{"siravel4", "-language", "de", "--no-record"}, "de"},
        {{"siravel4", "--language"}, std::nullopt},
        {{"siravel4", "--language=en", "--", "--language=de"}, "en"},
        {{"siravel4", "--languages=en", "language=en"}, std::nullopt},
        {{"--language=en"}, std::nullopt},  // the program's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(LanguageOption(c.args), c.value);
    }
}

// A program folder: its own translations beside it (portable, the build), or
// in ../share/siravel4/translations (installed), or none.
class TranslationFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // Puts the English translation into the folder, making it if needed, and returns the file's
    // path for comparison with ProgramFile(). QFile::copy does not overwrite, so a second call for
    // the same folder within a test fails.
    QString Place(const QString& folder)
    {
        QDir().mkpath(folder);
        const QString to = folder + "/siravel4_en.qm";
        EXPECT_TRUE(QFile::copy(test::TranslationsDir() + "/siravel4_en.qm", to));
        return to;
    }

    // Made anew for each test and deleted with its contents afterwards.
    QTemporaryDir root;
};

TEST_F(TranslationFiles, AreFoundBesideTheProgramOrInTheSharedFolder)
{
    // Two levels deep, so that ../share/siravel4/translations still lies inside the temporary
    // folder.
    const QString bin = root.path() + "/usr/bin";
    QDir().mkpath(bin);
    // Worked out once, before any translation exists. The same value serves each load below, so
    // the results differ only by the files then on disk.
    const TranslationFolders folders = TranslationFolders::ForProgram(bin);
    EXPECT_EQ(folders.Qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // None at all: one line, and the texts stay German.
    Translations none = Translations::Load("en", folders);
    EXPECT_TRUE(none.ProgramFile().isEmpty());
    // Must stop the test on failure, because constFirst() below needs a non-empty list.
    ASSERT_EQ(none.Problems().size(), 1);
    EXPECT_TRUE(none.Problems().constFirst().startsWith("Siravel 4: no translation siravel4_en.qm in " + bin))
        << none.Problems().constFirst().toStdString();

    // The shared copy comes first and stays in place, so that the later load has both files to
    // choose from.
    const QString installed = Place(root.path() + "/usr/share/siravel4/translations");
    Translations fromShare = Translations::Load("en", folders);
    EXPECT_EQ(fromShare.ProgramFile(), installed);
    EXPECT_TRUE(fromShare.Problems().isEmpty());

    const QString portable = Place(bin + "/translations");
    EXPECT_EQ(Translations::Load("en", folders).ProgramFile(), portable) << "the program's own folder comes first";

    // German is the sources' language: no file of the program's, no complaint.
    const Translations german = Translations::Load("de", folders);
    EXPECT_TRUE(german.ProgramFile().isEmpty());
    EXPECT_TRUE(german.Problems().isEmpty());
}

TEST_F(TranslationFiles, SpeakTheChosenLanguageOnceInstalled)
{
    const QString bin = root.path() + "/bin";
    Place(bin + "/translations");
    const TranslationFolders folders = TranslationFolders::ForProgram(bin);
    // A default-constructed QLocale copies the current default, which is kept here to be restored
    // at the end.
    const QLocale before;
    {
        const StartLanguage start = StartInLanguage({"siravel4"}, {"", "", "en_GB.UTF-8", {"en-GB"}}, folders);
        EXPECT_EQ(start.Summary(), "language en (en_GB; ui language en-GB)");
        EXPECT_EQ(QLocale().name(), "en_GB") << "dates and numbers follow the language";
        // The German source text is the lookup key. translate() returns it unchanged when no
        // installed translator knows it, which is how "not installed" shows.
        const QString source = "Siravel 4: ein weiterer Start holt das Fenster nach vorn";
        EXPECT_EQ(QCoreApplication::translate("SecondStart", source.toUtf8()), source) << "not installed yet";
        start.Loaded.Install();
        EXPECT_EQ(QCoreApplication::translate("SecondStart", source.toUtf8()),
                  "Siravel 4: another start brings the window to the front");
        start.Loaded.Remove();
        EXPECT_EQ(QCoreApplication::translate("SecondStart", source.toUtf8()), source);
    }
    {
        // The user's country is dropped where it does not fit: en-GB with --language=de gives
        // de_DE.
        const StartLanguage start = StartInLanguage({"siravel4", "--language=de"}, {"", "", "en_GB.UTF-8", {"en-GB"}},
                                                    folders);
        EXPECT_EQ(start.Choice.Language, "de");
        EXPECT_EQ(QLocale().name(), "de_DE");
        EXPECT_TRUE(start.Loaded.ProgramFile().isEmpty());
    }
    {
        // English asked for, its translation missing: German throughout.
        const StartLanguage start =
            StartInLanguage({"siravel4"}, {"", "", "en_GB.UTF-8", {"en-GB"}}, TranslationFolders::ForProgram(root.path()));
        EXPECT_EQ(start.Choice.Language, "de");
        EXPECT_EQ(QLocale().name(), "de_DE");
        EXPECT_EQ(start.Problems.size(), 1);
        EXPECT_EQ(start.Summary(), "language de (de_DE; ui language en-GB, but no translation)");
    }
    QLocale::setDefault(before);
}

// Qt's own dialogs speak the chosen language: a German desktop gets a German
// file dialog (Debian's qt6-translations-l10n), an English one an English one.
TEST_F(TranslationFiles, GiveQtsOwnFileDialogTheChosenLanguage)
{
    // The German row needs Qt's own German file, so its absence skips the test rather than failing
    // it.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
    const QString bin = root.path() + "/bin";
    Place(bin + "/translations");
    const QLocale before;
    struct Case {
        const char* lang;
        QStringList ui;
        QStringList shown;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", {"de-DE"}, {"Abbrechen", "Datei&name:", "Dateien des Typs:"}},
        {"C", {}, {"Abbrechen", "Datei&name:"}},
        {"en_US.UTF-8", {"en-US"}, {"Cancel", "File &name:", "Files of type:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const StartLanguage start = StartInLanguage({"siravel4"}, {"", "", c.lang, c.ui}, TranslationFolders::ForProgram(bin));
        // Installed before the dialog is built, because its widgets take their texts from the
        // translators at that time.
        start.Loaded.Install();
        QFileDialog dialog(nullptr, QString(), root.path());
        // Only Qt's own dialog has child widgets whose texts can be read below; a native one would
        // leave nothing to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QString& text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(" | ").toStdString();
        dialog.close();
        // Otherwise this language's translators would still answer in the next case.
        start.Loaded.Remove();
    }
    QLocale::setDefault(before);
}

}  // namespace
