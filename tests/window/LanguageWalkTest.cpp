/*
 * Collects the texts that the window, the sequence manager and their boxes and file dialogs show,
 * and holds them against a judge for the language installed. Each round follows one order: install
 * the language, build the judge, make the window, bring the texts about, compare, drop the window.
 * The judge alone accepts a screen that lacks a text, so the German rounds also compare with texts
 * written out here. The English rounds check that German ones are gone, or compare with English
 * texts written out.
 */
#include "FormFixture.h"
#include "LanguageWalk.h"

#include "support/Translations.h"
#include "support/WhenShown.h"
#include "dialogs/QtDialogs.h"
#include "widgets/TRadioGroup.h"
#include "window/TForm2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

// The window's screens and boxes in English and in German: in English no
// text that is not the English translation, in German today's texts.

namespace {

// Drops order and repeats, so a comparison tells which texts are shown but not how often or where.
QSet<QString> SetOf(const QStringList& texts)
{
    return QSet<QString>(texts.begin(), texts.end());
}

const QStringList kKindsDe = {"Hummel",  "Fisch",    "Schmetterling 1", "Schmetterling 2", "Alphabet",
                              "Ziffern", "Vogel",    "Smiley",          "Auto",            "Flugzeug",
                              "Blasen",  "Luftballons", "Heißluftballons", "Rakete",        "Blumenrad"};

// What the panel shows at start in German, its program folder without pictures.
QSet<QString> PanelTextsDe()
{
    // "Smiley" stands here as an alertness choice and again in kKindsDe as a kind; the set keeps
    // it once.
    QStringList texts = {"Siravel 4", "Geschwindigkeit: 5", "Anzahl der Sprites: 40", "Siravel 4 – Version 4.0",
                         "Hintergründe", "Bewegte Reize", "Darbeitungszeit in min: unbegrenzt", "Laufrichtung",
                         "Nach Links", "Nach Rechts", "Start", "Programm beenden", "Gleich oder verschieden",
                         "Reize sind gleich schnell", "Reize sind unterschiedlich schnell", "Alertnessreiz", "Aus",
                         "Stern", "Drache", "Smiley", "Profil speichern", "Profil laden", "Sequenz laden",
                         "Sequenz erzeugen", "Tastaturkomandos", "Verfolger an/ aus", "Zeit einblenden an/ aus",
                         "Protokoll"};
    texts << kKindsDe;
    // With no pictures in the program folder each of the 72 backgrounds is listed as lacking, from
    // "Hintergrund 1 (fehlt)" to "Hintergrund 72 (fehlt)".
    for (int n = 1; n <= 72; ++n)
        texts << QStringLiteral("Hintergrund %1 (fehlt)").arg(n);
    return SetOf(texts);
}

// Adds the start-up steps to the form fixture; the language must be installed before Shown() is
// called, since the window takes its texts while it is made.
class LanguageWalk : public Form {
protected:
    TForm1& Shown()
    {
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        f.FormResize();
        return f;
    }
};

TEST_F(LanguageWalk, ThePanelAndTheSequenceManagerShowTheLanguagesTextsOnly)
{
    // Whole texts as the controls hold them, with the double space in "Vorhandene  Profile" and
    // the line break in the label; the judge, by contrast, splits at line breaks and trims.
    const QSet<QString> managerDe = {"Siravel 4 - Sequenzmanager", "Vorhandene  Profile", "Geplante Reihenfolge",
                                     "Zeit zwischen\nProfilen (in Sek.)", "Sequenzmanager", "Zur Sequenz hinzufügen",
                                     "Profil entfernen", "Sequenz speichern", "Profil hoch", "Profil runter"};
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        // Must come before the judge, which reads Qt's button texts in the language installed at
        // that moment, and it must outlive the window made below.
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded);
        const test::TextJudge judge(QString::fromLatin1(language));
        TForm1& f = Shown();
        const QStringList panel = test::ShownTexts(&f);
        EXPECT_EQ(test::Listed(judge.Foreign(panel)), "");
        TForm2 manager(dir.path(), dialogs, files);
        QStringList texts = test::ShownTexts(&manager);
        // Texts without a letter would pass the judge anyway, but managerDe lists none of them, so
        // they have to go before the sets are compared.
        texts.removeIf([](const QString& t) { return !t.contains(QRegularExpression(QStringLiteral("\\p{L}"))); });
        EXPECT_EQ(test::Listed(judge.Foreign(texts)), "");
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (language == std::string_view("de")) {
            EXPECT_EQ(SetOf(panel), PanelTextsDe());
            EXPECT_EQ(SetOf(texts), managerDe);
        } else {
            // Catches a German text whose entry in the translation file repeats the source, which
            // the judge would accept as English. The four texts taken out read the same in both
            // languages.
            EXPECT_TRUE((SetOf(panel) & PanelTextsDe()).subtract({"Siravel 4", "Siravel 4 – Version 4.0", "Start",
                                                                 "Smiley"})
                            .isEmpty());
            EXPECT_TRUE((SetOf(texts) & managerDe).isEmpty());
        }
        // Ends this window while its language is still installed; the next round makes a new one
        // in the other language.
        form.reset();
    }
}

// The window's messages, errors and file dialogs, each brought about through
// its control: the texts recorded by the dialogs' stand-in.
TEST_F(LanguageWalk, EveryMessageErrorAndFileDialogOfTheWindowIsInTheLanguage)
{
    seams.NoRecord = true;
    // One way to bring about messages. The German lists also serve the English round, which takes
    // their lengths as the number of messages and errors to expect.
    struct Case {
        const char* name;
        std::function<void(TForm1&)> act;
        QStringList messagesDe;  // what the boxes say in German, in order
        QStringList errorsDe;    // those of them shown as errors
    };
    const QString profile = WriteFile("Profile/p.json", "{\"speed\":7}");
    // An array where a sequence file has an object with a playlist, which brings about the type
    // conversion error.
    const QString wrongType = WriteFile("Profile/wrong.seq", "[1,2]");
    const QString empty = WriteFile("Profile/empty.seq", "{\"playlist\":[]}");
    // A well-formed playlist of one entry whose profile file is not written, so loading reports 1
    // entry and the sequence then ends for want of profiles.
    const QString gone = WriteFile("Profile/gone.seq", "{\"playlist\":[{\"file\":\"none.json\",\"duration\":1}]}");
    const std::vector<Case> cases = {
        {"key overview",
         [](TForm1& f) { f.ButtonKommandos->click(); },
         {"TASTATURKOMMANDOS: \r\rPfeiltasten: Hintergrund und Bewegte Reize ändern\rA: Alertness ein/ aus\r"
          "V: Verfolger ein/aus\rZ: Zeit ein/aus\r+/- : Reize schneller oder langsamer\rM: Mehr Reize erzeugen\r"
          "W: Weniger Reize erzeugen\rH: Dieses Hilfsfenster anzeigen"},
         {}},
        {"profile saved",
         [this, profile](TForm1& f) {
             // Answers are set inside the act because the loop below resets the dialogs before
             // each case.
             dialogs.saveAnswer = profile;
             f.btnSaveProfile->click();
         },
         {"Profil erfolgreich gespeichert!"},
         {}},
        {"no record", [](TForm1& f) { f.btnProtokoll->click(); },
         {"Es wird kein Sitzungsprotokoll geführt."}, {}},
        {"sequence of the wrong type",
         [this, wrongType](TForm1& f) {
             dialogs.openAnswer = wrongType;
             f.btnLoadSequence->click();
         },
         {"Ungültige Typumwandlung."},
         {"Ungültige Typumwandlung."}},
        {"empty sequence",
         [this, empty](TForm1& f) {
             dialogs.openAnswer = empty;
             f.btnLoadSequence->click();
         },
         {"Keine gültigen Einträge in der Playlist gefunden."},
         {}},
        {"sequence without its profiles",
         [this, gone](TForm1& f) {
             dialogs.openAnswer = gone;
             f.btnLoadSequence->click();
             // Runs the waiting events so that the second message, about the profiles not found,
             // is there before the lists are compared.
             QApplication::processEvents();
         },
         {"1 Einträge in der Sequenz geladen. Start!", "Sequenz beendet: Keine der Profil-Dateien wurde gefunden."},
         {}},
        {"alertness result",
         [this](TForm1& f) {
             // The result needs an alertness stimulus chosen and a run that has started. Escape
             // ends it after a short while without a reaction, hence position 1 of 10 and three
             // counts of 0.
             f.RadioGroupAlertness->SetItemIndex(1);
             f.btnStartStop->click();
             RunFor(f, 100);
             SendKey(&f, Qt::Key_Escape);
         },
         {"Ergebnis Alertness:\r\n\r\nErreichte Position: 1 / 10\r\n---------------------\r\nReaktionen: 0\r\n"
          "Ausgelassen: 0\r\nFehlreaktionen: 0"},
         {}},
        {"sequence manager, saved empty",
         [this](TForm1&) {
             TForm2 manager(dir.path(), dialogs, files);
             manager.ButtonSave->click();
         },
         {"Bitte fügen Sie mindestens ein Profil zur Sequenz hinzu."},
         {}},
    };
    for (const char* language : {"de", "en"}) {
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded) << language;
        const test::TextJudge judge(QString::fromLatin1(language));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << language << ", " << c.name);
            // Clears the messages and answers of the case before; otherwise its messages would be
            // counted again here.
            dialogs = FakeDialogs();
            TForm1& f = Shown();
            c.act(f);
            // Judged line by line: in the alertness result the row of dashes passes for having no
            // letters, and a line with numbers passes by a template with its arguments filled in.
            EXPECT_EQ(test::Listed(judge.Foreign(dialogs.messages)), "");
            if (language == std::string_view("de")) {
                EXPECT_EQ(dialogs.messages, c.messagesDe);
                EXPECT_EQ(dialogs.errors, c.errorsDe);
            } else {
                // An empty list would satisfy the judge, so the count shows that the messages
                // came: the sequence without its profiles must give 2 messages and 0 errors.
                EXPECT_EQ(dialogs.messages.size(), c.messagesDe.size());
                EXPECT_EQ(dialogs.errors.size(), c.errorsDe.size());
                for (const QString& m : dialogs.messages)
                    EXPECT_FALSE(c.messagesDe.contains(m)) << m.toStdString();
            }
            form.reset();
        }

        // The file dialogs' filters, titles and proposed names.
        dialogs = FakeDialogs();
        TForm1& f = Shown();
        f.btnSaveProfile->click();
        f.btnLoadProfile->click();
        f.btnLoadSequence->click();
        // The temporary manager lives until the click has returned. Its sequence is empty, so it
        // answers with a message and adds no file dialog to the lists below.
        TForm2(dir.path(), dialogs, files).ButtonSave->click();
        // Opened dialogs come first and saved ones after, whatever the order of the clicks: two
        // pairs of filter and title, then one of filter and proposed name. The profile dialog's
        // empty title has no line to judge.
        QStringList asked;
        for (const FakeDialogs::FileAsk& a : dialogs.opened)
            asked << a.filter << a.title;
        for (const FakeDialogs::FileAsk& a : dialogs.saved)
            asked << a.filter << a.fileName;
        EXPECT_EQ(test::Listed(judge.Foreign(asked)), "") << language;
        if (language == std::string_view("de"))
            EXPECT_EQ(asked, QStringList({"JSON Profile|*.json", "", "Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*",
                                          "Automatisierte Sequenz laden", "JSON Profile|*.json", "MeinProfil.json"}));
        else
            EXPECT_EQ(asked, QStringList({"JSON profiles|*.json", "",
                                          "Sequence files (*.seq)|*.seq|All files|*.*", "Load automated sequence",
                                          "JSON profiles|*.json", "MyProfile.json"}));
        form.reset();
    }
}

// The window's own boxes are Qt's message boxes: the key overview and a
// question, walked as they show.
TEST_F(LanguageWalk, TheWindowsOwnMessageBoxesSpeakTheLanguageQtsButtonsToo)
{
    seams.Dialogs = nullptr;  // the window's own boxes
    seams.NoRecord = true;
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded);
        const test::TextJudge judge(QString::fromLatin1(language));
        TForm1& f = Shown();
        QStringList overview;
        {
            // The watcher has to be in place before the click, which does not return until the box
            // is closed. The texts are copied out first, then the box is accepted; timedOut tells
            // that no box came.
            WhenShown<QMessageBox> box([&](QMessageBox* b) {
                overview = test::ShownTexts(b);
                b->accept();
            });
            f.ButtonKommandos->click();
            EXPECT_FALSE(box.timedOut);
        }
        QStringList question;
        {
            WhenShown<QMessageBox> box([&](QMessageBox* b) {
                question = test::ShownTexts(b);
                b->reject();
            });
            // Borrows a text that the translation files already hold, under the context it belongs
            // to, so the judge knows it and English must show "Profile saved.".
            QtDialogs(&f).AskYesNo(QCoreApplication::translate("PanelProfiles", "Profil erfolgreich gespeichert!"));
            EXPECT_FALSE(box.timedOut);
        }
        EXPECT_EQ(test::Listed(judge.Foreign(overview)), "");
        EXPECT_EQ(test::Listed(judge.Foreign(question)), "");
        if (language == std::string_view("de")) {
            // The box shows line feeds where the message recorded in the test above has carriage
            // returns.
            EXPECT_TRUE(overview.contains("TASTATURKOMMANDOS: \n\nPfeiltasten: Hintergrund und Bewegte Reize ändern\n"
                                          "A: Alertness ein/ aus\nV: Verfolger ein/aus\nZ: Zeit ein/aus\n"
                                          "+/- : Reize schneller oder langsamer\nM: Mehr Reize erzeugen\n"
                                          "W: Weniger Reize erzeugen\nH: Dieses Hilfsfenster anzeigen"))
                << overview.join(" | ").toStdString();
            EXPECT_TRUE(overview.contains("Siravel 4"));
            // These words come from Qt's own translation, so they show that it is installed along
            // with the program's.
            EXPECT_TRUE(question.contains("Ja") && question.contains("Nein")) << question.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(overview.contains("OK")) << overview.join(" | ").toStdString();
            EXPECT_TRUE(question.contains("Yes") && question.contains("No")) << question.join(" | ").toStdString();
            EXPECT_TRUE(question.contains("Profile saved.")) << question.join(" | ").toStdString();
        }
        form.reset();
    }
}

}  // namespace
