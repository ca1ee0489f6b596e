/*
 * Saves the panel to profile files and loads them back, through the buttons or Profiles(), with
 * dialogs and file access the tests can steer. A save writes the controls as compact JSON behind a
 * byte-order mark; a load hands each member to its control, which applies its own limits, while
 * absent or unusable members leave theirs alone, except the two switches, which are then cleared.
 * A file that is missing, unreadable or not a JSON object changes nothing. Loads during a run and
 * the sequence manager opened from the panel are tested too. Inputs to the window such as the data
 * folders are set before Make().
 */
#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "window/TForm2.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// The UTF-8 byte-order mark, which every saved profile begins with and a loaded one may lack.
const QByteArray kBom("\xEF\xBB\xBF");
// The panel untouched after start-up. It is compared byte for byte, so the order of the members,
// the missing blanks and the absence of a line end all count.
const QByteArray kStartUpProfile(
    "{\"background_index\":0,\"sprite_index\":0,\"speed\":5,\"count\":40,\"showtime\":0,\"direction_index\":0,"
    "\"variance_index\":0,\"alertness_index\":0,\"verfolger\":false,\"show_timer\":false}");

class Profiles : public Form {
protected:
    // Gives the path only and makes nothing, so tests can check whether the window has made the
    // folder.
    QString ProfileFolder() const { return dir.path() + "/Profile"; }
    QString Profile(const QString& name, const QByteArray& json) { return WriteFile("Profile/" + name, json); }
};

TEST_F(Profiles, SavingThePanelAsAfterStartUpWritesTheExampleByteForByte)
{
    TForm1& f = Make();
    ASSERT_FALSE(QDir(ProfileFolder()).exists());
    // The answer lies in a folder that does not exist yet; the save can succeed only because the
    // click makes it first.
    dialogs.saveAnswer = ProfileFolder() + "/MeinProfil.json";
    f.btnSaveProfile->click();

    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].initialDir, ProfileFolder());
    EXPECT_EQ(dialogs.saved[0].filter, "JSON Profile|*.json");
    EXPECT_EQ(dialogs.saved[0].defaultExt, "json");
    EXPECT_EQ(dialogs.saved[0].fileName, "MeinProfil.json");
    EXPECT_TRUE(QDir(ProfileFolder()).exists());  // made when missing
    EXPECT_EQ(ReadFile(*dialogs.saveAnswer), kBom + kStartUpProfile);
    EXPECT_EQ(dialogs.messages, QStringList({"Profil erfolgreich gespeichert!"}));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A second save replaces the file without asking.
    f.TrackBarSpeed->setValue(12);
    f.checkboxZeit->setChecked(true);
    f.ComboBackground->SetItemIndex(-1);
    f.btnSaveProfile->click();
    // Edits a copy of the start-up text in three places, so every other member must come out
    // unchanged. A list without a selection is written as -1.
    QByteArray expected = kStartUpProfile;
    expected.replace("\"speed\":5", "\"speed\":12").replace("\"show_timer\":false", "\"show_timer\":true");
    expected.replace("\"background_index\":0", "\"background_index\":-1");
    EXPECT_EQ(ReadFile(*dialogs.saveAnswer), kBom + expected);

    // Cancelled: nothing written, nothing said.
    dialogs.saveAnswer.reset();
    f.btnSaveProfile->click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(files.writes, 2);
}

// Installed, with a user folder that cannot be made (a file stands where a
// parent folder would be): the operator is told once, the dialogs still ask,
// and a profile saved elsewhere is kept.
TEST_F(Profiles, AProfileFolderThatCannotBeMadeIsReportedOnceAndNothingIsLost)
{
    // Since blocked is a plain file, no folder can be made beneath it, whatever rights the user
    // running the test has.
    WriteFile("blocked", "a file, not a folder");
    const QString profiles = dir.path() + "/blocked/siravel4/Profile";
    // The folders have to be replaced before Make(), which builds the window with them.
    seams.Folders = DataFolders::Installed(dir.path() + "/blocked/siravel4", dir.path());
    TForm1& f = Make();
    // The path is returned even though the folder could not be made, and the dialogs still get it
    // as their starting place. Three attempts, this one and two clicks, lead to one report.
    EXPECT_EQ(f.Profiles().EnsureProfileFolder(), profiles);  // at start
    f.btnSaveProfile->click();                      // cancelled
    f.btnLoadProfile->click();                      // cancelled
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Der Ordner für Profile und Sequenzen kann nicht angelegt werden:"))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(profiles)) << dialogs.messages[0].toStdString();
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].initialDir, profiles);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].initialDir, profiles);

    dialogs.saveAnswer = dir.path() + "/Elsewhere.json";
    f.btnSaveProfile->click();
    // The folder's report and the success message: a third attempt at the folder has added no
    // second report.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages.back(), "Profil erfolgreich gespeichert!");
    EXPECT_EQ(ReadFile(*dialogs.saveAnswer), kBom + kStartUpProfile);
}

// Every control set apart from its start value and from the others, so that
// a member read from the wrong control shows; a fresh window loading the file
// shows the same panel.
TEST_F(Profiles, EachMemberComesFromItsOwnControlAndReadsBackIntoIt)
{
    // The numbers 3, 7, 13, 77 and 9 are all different, so a swap among those controls changes the
    // text. The small groups cannot all differ and are told apart further below.
    TForm1& f = Make();
    f.ComboBackground->SetItemIndex(3);
    f.ComboSprite->SetItemIndex(7);
    f.TrackBarSpeed->setValue(13);
    f.TrackBarNumberOfSprites->setValue(77);
    f.TrackBarDarbietungszeit->setValue(9);
    f.RadioGroupDirection->SetItemIndex(1);
    f.RadioGroupSameSpeed->SetItemIndex(1);
    f.RadioGroupAlertness->SetItemIndex(2);
    f.checkboxVerfolger->setChecked(true);
    dialogs.saveAnswer = ProfileFolder() + "/Alle.json";
    f.btnSaveProfile->click();
    EXPECT_EQ(ReadFile(*dialogs.saveAnswer),
              kBom + "{\"background_index\":3,\"sprite_index\":7,\"speed\":13,\"count\":77,\"showtime\":9,"
                     "\"direction_index\":1,\"variance_index\":1,\"alertness_index\":2,\"verfolger\":true,"
                     "\"show_timer\":false}");
    // The writer leaves the panel as it was.
    EXPECT_EQ(f.TrackBarSpeed->value(), 13);
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 2);

    // This destroys the first window, so f must not be used from here on.
    form.reset();
    TForm1& g = Make();
    // The file says false, which is also the start value; only a box ticked beforehand can show
    // that the load clears it.
    g.checkboxZeit->setChecked(true);
    g.Profiles().LoadSettingsFromJSON(*dialogs.saveAnswer);
    EXPECT_EQ(g.ComboBackground->ItemIndex(), 3);
    EXPECT_EQ(g.ComboSprite->ItemIndex(), 7);
    EXPECT_EQ(g.TrackBarSpeed->value(), 13);
    EXPECT_EQ(g.TrackBarNumberOfSprites->value(), 77);
    EXPECT_EQ(g.TrackBarDarbietungszeit->value(), 9);
    EXPECT_EQ(g.RadioGroupDirection->ItemIndex(), 1);
    EXPECT_EQ(g.RadioGroupSameSpeed->ItemIndex(), 1);
    EXPECT_EQ(g.RadioGroupAlertness->ItemIndex(), 2);
    EXPECT_TRUE(g.checkboxVerfolger->isChecked());
    EXPECT_FALSE(g.checkboxZeit->isChecked());

    // Direction and variance told apart the other way round, too.
    g.RadioGroupSameSpeed->SetItemIndex(0);
    g.btnSaveProfile->click();
    EXPECT_TRUE(ReadFile(*dialogs.saveAnswer).contains("\"direction_index\":1,\"variance_index\":0,"));
}

TEST_F(Profiles, ASaveTheFileSystemRefusesSaysSoAndKeepsTheOldFile)
{
    TForm1& f = Make();
    // Contents that are no profile, so that even a partial write would be noticed.
    const QString path = Profile("Alt.json", "old contents");
    dialogs.saveAnswer = path;
    files.failWrites = true;
    f.btnSaveProfile->click();
    EXPECT_EQ(dialogs.messages, QStringList({files.errorText}));  // one box, no success message
    EXPECT_EQ(dialogs.errors, dialogs.messages);
    EXPECT_EQ(ReadFile(path), "old contents");

    // The real disk: a folder where the file should be cannot be replaced.
    files.failWrites = false;
    // Only the messages are cleared. The error list still holds the refused write, which is why it
    // is compared from its second entry on.
    dialogs.messages.clear();
    QDir().mkpath(ProfileFolder() + "/Ordner.json");
    dialogs.saveAnswer = ProfileFolder() + "/Ordner.json";
    f.btnSaveProfile->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The text comes from the real file system and can vary, so it is only required not to be the
    // success message.
    EXPECT_NE(dialogs.messages[0], "Profil erfolgreich gespeichert!");
    EXPECT_EQ(dialogs.errors.mid(1), dialogs.messages);
    EXPECT_TRUE(QFileInfo(ProfileFolder() + "/Ordner.json").isDir());
}

TEST_F(Profiles, LoadingAppliesEachMemberByItsControlsRules)
{
    struct Case {
        const char* json;
        std::function<void(TForm1&)> check;
    };
    // Each entry pairs a file with what the panel must show after it. The checks are written
    // against the values set in the loop below: speed 7, count 33, direction and variance 1,
    // sprite 4, both switches on, and the presentation time at its start value 0.
    const Case cases[] = {
        {"{\"speed\":12}",
         [](TForm1& f) {
             EXPECT_EQ(f.TrackBarSpeed->value(), 12);
             EXPECT_EQ(f.Engine().BaseSpeedFactor, 12.0);
             EXPECT_EQ(f.LabelSpeed->text(), "Geschwindigkeit: 12");
             EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 33);  // the others stay
             EXPECT_EQ(f.RadioGroupDirection->ItemIndex(), 1);
             EXPECT_FALSE(f.checkboxVerfolger->isChecked());  // but the switches are cleared
             EXPECT_FALSE(f.checkboxZeit->isChecked());
         }},
        {"{\"speed\":99,\"count\":-5,\"showtime\":31}",
         [](TForm1& f) {
             // Sliders pull numbers to their nearest end: 99 becomes 20, -5 becomes 0 and 31
             // becomes 30, and the labels follow the value the slider took, not the one in the
             // file.
             EXPECT_EQ(f.TrackBarSpeed->value(), 20);
             EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 0);
             EXPECT_EQ(f.LabelNumberOfSprites->text(), "Anzahl der Sprites: 0");
             EXPECT_EQ(f.TrackBarDarbietungszeit->value(), 30);
             EXPECT_EQ(f.LabelDarbietungszeit->text(), "Darbietungszeit in min: 30");
         }},
        {"{\"speed\":5.5,\"count\":\"fast\",\"showtime\":null,\"direction_index\":[0],\"variance_index\":{}}",
         [](TForm1& f) {
             // Nothing here is an integer: a fraction, a word, null, an array and an object. Each
             // counts as missing and its control keeps the value it had, without spoiling the rest
             // of the load.
             EXPECT_EQ(f.TrackBarSpeed->value(), 7);
             EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 33);
             EXPECT_EQ(f.TrackBarDarbietungszeit->value(), 0);
             EXPECT_EQ(f.RadioGroupDirection->ItemIndex(), 1);
             EXPECT_EQ(f.RadioGroupSameSpeed->ItemIndex(), 1);
         }},
        {"{\"speed\":\"3\",\"count\":1e2,\"sprite_index\":3000000000}",
         [](TForm1& f) {
             // Text that holds an integer is accepted, so "3" gives 3. 1e2 is not taken as one
             // although it equals 100, and 3000000000 is beyond the 2147483647 of a 32-bit int;
             // both leave their control as it was.
             EXPECT_EQ(f.TrackBarSpeed->value(), 3);
             EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 33);
             EXPECT_EQ(f.ComboSprite->ItemIndex(), 4);
         }},
        {"{\"background_index\":80,\"sprite_index\":15}",
         [](TForm1& f) {
             // For the two lists a number past the end selects nothing, instead of the last item
             // as a slider would, and the engine takes over the same -1.
             EXPECT_EQ(f.ComboBackground->ItemIndex(), -1);
             EXPECT_EQ(f.Engine().CurrentBackgroundIndex, -1);
             EXPECT_EQ(f.ComboSprite->ItemIndex(), -1);
             EXPECT_EQ(f.Engine().CurrentSpriteType, -1);
         }},
        {"{\"background_index\":71,\"sprite_index\":14,\"direction_index\":0,\"variance_index\":-7,"
         "\"alertness_index\":9}",
         [](TForm1& f) {
             // 71 and 14 are still accepted, where 80 and 15 in the case before were not.
             EXPECT_EQ(f.ComboBackground->ItemIndex(), 71);
             EXPECT_EQ(f.Engine().CurrentBackgroundIndex, 71);
             EXPECT_EQ(f.Engine().CurrentSpriteType, 14);
             EXPECT_EQ(f.RadioGroupDirection->ItemIndex(), 0);
             // The radio groups limit at both ends: -7 becomes -1, meaning no choice, and 9
             // becomes the last item, 3, which is also the mode the engine gets.
             EXPECT_EQ(f.RadioGroupSameSpeed->ItemIndex(), -1);
             EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 3);
             EXPECT_EQ(f.Engine().AlertnessVars.ActiveMode, 3);
         }},
        {"{\"verfolger\":true,\"show_timer\":true}",
         [](TForm1& f) {
             EXPECT_TRUE(f.checkboxVerfolger->isChecked());
             EXPECT_TRUE(f.checkboxZeit->isChecked());
         }},
        {"{\"verfolger\":1,\"show_timer\":\"true\"}",
         [](TForm1& f) {
             // Only a JSON true ticks a box. Neither 1 nor the text "true" will do, so the
             // leniency towards numbers written as text does not extend to the switches.
             EXPECT_FALSE(f.checkboxVerfolger->isChecked());
             EXPECT_FALSE(f.checkboxZeit->isChecked());
         }},
        // A value no JSON parser holds counts as missing; the other members apply.
        {"{\"speed\":1e400,\"count\":12,\"direction_index\":\"\\ud800\",\"verfolger\":true}",
         [](TForm1& f) {
             // The speed exceeds the range of a double and the direction holds half of a surrogate
             // pair. Both keep their old values, while the count and the switch from the same file
             // are applied.
             EXPECT_EQ(f.TrackBarSpeed->value(), 7);
             EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 12);
             EXPECT_EQ(f.RadioGroupDirection->ItemIndex(), 1);
             EXPECT_TRUE(f.checkboxVerfolger->isChecked());
             EXPECT_FALSE(f.checkboxZeit->isChecked());
         }},
        // Not a profile: nothing changes, the switches included.
        {"{\"speed\":12", [](TForm1& f) { EXPECT_TRUE(f.checkboxVerfolger->isChecked()); }},
        {"[{\"speed\":12}]", [](TForm1& f) { EXPECT_EQ(f.TrackBarSpeed->value(), 7); }},
        {"", [](TForm1& f) { EXPECT_TRUE(f.checkboxZeit->isChecked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        form.reset();
        TForm1& f = Make();
        // Both switches start ticked because a load clears them unless the file says true; a box
        // still ticked then proves that a file was turned down as a whole.
        f.TrackBarSpeed->setValue(7);
        f.TrackBarNumberOfSprites->setValue(33);
        f.RadioGroupDirection->SetItemIndex(1);
        f.RadioGroupSameSpeed->SetItemIndex(1);
        f.ComboSprite->SetItemIndex(4);
        f.checkboxVerfolger->setChecked(true);
        f.checkboxZeit->setChecked(true);
        // With and without a byte-order mark.
        for (const QByteArray& bom : {QByteArray(), kBom}) {
            // The second load meets the panel as the first one left it, not the values set above,
            // so the checks must also hold after applying the same file twice.
            f.Profiles().LoadSettingsFromJSON(Profile("p.json", bom + c.json));
            c.check(f);
        }
    }
}

TEST_F(Profiles, ALoadShowsTheLoadedChoicesInThePreviews)
{
    WritePicture("Grafik/hgr01.jpg", 1920, 1080);
    WritePicture("Grafik/Fisch/1.png", 64, 64);
    TForm1& f = Make();
    // 1920 by 1080 is scaled to the preview's width of 305, giving a height of 305 * 1080 / 1920 =
    // 171, and centred: 23 + 171 + 23 fills the height of 217.
    ASSERT_EQ(f.ImagePreview->PictureRect(), QRect(0, 23, 305, 171));
    ASSERT_TRUE(f.spritepreview->Picture().isNull());  // no "Hummel" files
    f.Profiles().LoadSettingsFromJSON(Profile("p.json", "{\"background_index\":1,\"sprite_index\":1}"));
    EXPECT_EQ(f.ImagePreview->PictureRect(), QRect(8, 0, 289, 217));  // the substitute of a missing picture
    // The 64 by 64 picture is smaller than its preview and is centred at its own size, not
    // enlarged.
    EXPECT_EQ(f.spritepreview->PictureRect(), QRect(44, 36, 64, 64));
    // Index 80 leaves no background chosen, so even the substitute picture goes; sprite 0 has no
    // files here, so the fish from the load before must not stay behind.
    f.Profiles().LoadSettingsFromJSON(Profile("p.json", "{\"background_index\":80,\"sprite_index\":0}"));
    EXPECT_TRUE(f.ImagePreview->PictureRect().isEmpty());
    EXPECT_TRUE(f.spritepreview->Picture().isNull());
}

TEST_F(Profiles, AShowtimeEqualToThePositionKeepsTheLabelsStartText)
{
    TForm1& f = Make();
    // The slider already stands at 0, so setting it again is no change and its label is not
    // rewritten. Moving to 5 is one, and the label then gets its new text.
    f.Profiles().LoadSettingsFromJSON(Profile("p.json", "{\"showtime\":0}"));
    EXPECT_EQ(f.LabelDarbietungszeit->text(), "Darbeitungszeit in min: unbegrenzt");
    f.Profiles().LoadSettingsFromJSON(Profile("p.json", "{\"showtime\":\"5\"}"));
    EXPECT_EQ(f.LabelDarbietungszeit->text(), "Darbietungszeit in min: 5");
}

TEST_F(Profiles, TheLoadButtonAsksInTheProfileFolderAndAMissingOrUnreadableFileChangesNothing)
{
    TForm1& f = Make();
    f.btnLoadProfile->click();  // cancelled
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].initialDir, ProfileFolder());
    EXPECT_EQ(dialogs.opened[0].filter, "JSON Profile|*.json");
    // The folder is made before the dialog opens, so it is there even though the operator
    // cancelled.
    EXPECT_TRUE(QDir(ProfileFolder()).exists());

    dialogs.openAnswer = ProfileFolder() + "/fehlt.json";
    f.btnLoadProfile->click();
    EXPECT_FALSE(f.checkboxZeit->isChecked());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A witness for the failed read: the file has no show_timer, so had it been applied, even
    // without its speed, this box would have been cleared.
    f.checkboxZeit->setChecked(true);
    dialogs.openAnswer = Profile("p.json", "{\"speed\":12}");
    files.failReads = true;
    f.btnLoadProfile->click();
    EXPECT_EQ(dialogs.messages, QStringList({files.errorText}));
    EXPECT_EQ(dialogs.errors, dialogs.messages);
    EXPECT_EQ(f.TrackBarSpeed->value(), 5);
    EXPECT_TRUE(f.checkboxZeit->isChecked());

    files.failReads = false;
    dialogs.messages.clear();
    // The dialog still gives the same file, so only the working read makes the difference.
    f.btnLoadProfile->click();
    EXPECT_EQ(f.TrackBarSpeed->value(), 12);
    EXPECT_TRUE(dialogs.messages.isEmpty());  // no message after a load
}

TEST_F(Profiles, ALoadDuringARunRebuildsItAndTheTimerRunsOn)
{
    TForm1& f = Make();
    f.TrackBarDarbietungszeit->setValue(10);
    f.btnStartStopClick();
    StimulusEngine& e = f.Engine();
    RunFor(f, 1000);
    // A marker: a rebuild sets the offset back to 0, whereas 77 or some value near it would mean
    // that the old run simply went on.
    e.BackOffset = 77;
    // Kept to be compared only, since the load replaces the sprites.
    const TSpriteObj* before = e.ActiveSprites.front().get();
    const QTimer* timer = f.TimerDarbietungszeit;
    ASSERT_TRUE(timer->isActive());
    const int remaining = timer->remainingTime();

    f.Profiles().LoadSettingsFromJSON(Profile("p.json", "{\"sprite_index\":1,\"count\":12,\"speed\":9,\"direction_index\":1,"
                                             "\"showtime\":3,\"alertness_index\":2}"));
    EXPECT_TRUE(e.IsRunning);
    EXPECT_EQ(e.CurrentSpriteType, 1);
    ASSERT_EQ(e.ActiveSprites.size(), 12u);
    EXPECT_NE(e.ActiveSprites.front().get(), before);  // made anew
    EXPECT_EQ(e.BackOffset, 0.0);
    EXPECT_EQ(e.BaseSpeedFactor, 9.0);
    EXPECT_EQ(e.MoveDirection, 1);
    // Speed 9 comes to 9 * 40 = 360 pixels per second, and without variance every sprite gets just
    // that.
    for (const auto& s : e.ActiveSprites)
        EXPECT_EQ(s->SpeedPxPerSec, 360.0);
    EXPECT_EQ(e.AlertnessVars.ActiveMode, 2);
    // The presentation time of the run is untouched; the slider moved.
    EXPECT_TRUE(timer->isActive());
    // 600000 ms are the ten minutes set before the start; the profile's three would be 180000. The
    // time left has not grown, so the timer was not restarted either, and it counts real time, of
    // which the test takes little.
    EXPECT_EQ(timer->interval(), 600000);
    EXPECT_LE(timer->remainingTime(), remaining);
    EXPECT_GT(timer->remainingTime(), 590000);
    EXPECT_EQ(f.TrackBarDarbietungszeit->value(), 3);
}

TEST_F(Profiles, DuringARunOnlyTheFirstDirectionMovesLeft)
{
    struct Case {
        const char* index;
        int direction;
    };
    TForm1& f = Make();
    f.btnStartStopClick();
    // Only index 0 gives -1. With -1 and -7 the group has no choice, which counts as the other
    // direction, and the second 0 shows that the run can be turned back to the left.
    for (const Case& c : {Case{"0", -1}, Case{"1", 1}, Case{"-1", 1}, Case{"0", -1}, Case{"-7", 1}}) {
        f.Profiles().LoadSettingsFromJSON(Profile("p.json", QByteArray("{\"direction_index\":") + c.index + "}"));
        EXPECT_EQ(f.Engine().MoveDirection, c.direction) << c.index;
    }
}

}  // namespace

namespace {

TEST_F(Profiles, EachClickOnSequenzErzeugenOpensAFreshModalManager)
{
    TForm1& f = Make();
    // The only profile in the folder, so each manager should list exactly one, and row 0 is the
    // one that gets added.
    Profile("A.json", "{}");
    std::vector<int> sequenceLengths;
    std::vector<int> available;
    // Inside the modal loop: note what the manager shows, add an entry, close it.
    auto inspectAndClose = [&] {
        // Runs while the click below is still waiting, so the manager must be the active modal
        // widget. It has to be closed from here, because nothing else would end that wait.
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* manager = qobject_cast<TForm2*>(modal);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->windowTitle(), "Siravel 4 - Sequenzmanager");
        available.push_back(manager->ListBoxAvailable->count());
        sequenceLengths.push_back(manager->ListBoxSequence->count());
        manager->ListBoxAvailable->setCurrentRow(0);
        // Leaves an entry in this manager, which the next opening would show if the window or its
        // list were used again.
        manager->ButtonAdd->click();
        manager->close();
    };
    for (int i = 0; i < 2; ++i) {
        // Must be queued before the click, which does not return while the manager is open; the
        // timer then fires inside the modal loop. With f as its context it is dropped if the
        // window goes first.
        QTimer::singleShot(0, &f, inspectAndClose);
        f.btnCreateSequence->click();  // returns once the manager is closed
    }
    EXPECT_EQ(available, std::vector<int>({1, 1}));
    EXPECT_EQ(sequenceLengths, std::vector<int>({0, 0}));  // the entry added before is gone
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Closing must also remove the manager from the window's children; one that was merely hidden
    // would still be found here, and another would be added with each click.
    EXPECT_TRUE(f.findChildren<TForm2*>().isEmpty());
}

}  // namespace
