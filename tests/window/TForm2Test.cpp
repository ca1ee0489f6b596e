#include "support/FakeDialogs.h"
#include "support/FailingFileStore.h"

#include "window/TForm2.h"
#include "widgets/TSpinEdit.h"
#include "profiles/SequenceFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// The window tests rely on tests/app/main.cpp, which sets QT_QPA_PLATFORM to
// "offscreen" before the application is made.

namespace {

const QString kSaved = QStringLiteral("Sequenz erfolgreich gespeichert!");
const QString kEmpty = QStringLiteral("Bitte fügen Sie mindestens ein Profil zur Sequenz hinzu.");

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The selected row, -1 when none.
int SelectedRow(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// A click of the left mouse button on row `row` of `list`, as the user makes it.
void ClickRow(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

void SendKey(QWidget* to, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

QLineEdit* EditOf(TSpinEdit* spin)
{
    return spin->findChild<QLineEdit*>();
}

// Gives the field the focus, replaces its text by typing `text` key by key.
void TypeInto(TSpinEdit* spin, const QString& text)
{
    spin->setFocus();
    QWidget* edit = QApplication::focusWidget();
    ASSERT_NE(edit, nullptr);
    EditOf(spin)->selectAll();
    SendKey(edit, Qt::Key_Delete);
    for (QChar c : text)
        SendKey(edit, Qt::Key_unknown, QString(c));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A manager on a fresh program folder, with recorded messages and dialogs
// and the disk behind a store that can be made to fail.
class Form2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        programFolder = dir.path() + "/";
        profiles = programFolder + "Profile";
    }

    // Makes an entry of the profile folder: a file, or a folder when `name` ends in '/'.
    void MakeEntry(const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(profiles));
        if (name.endsWith('/')) {
            ASSERT_TRUE(QDir(profiles).mkdir(name.chopped(1)));
            return;
        }
        QFile file(profiles + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("{}");
    }

    // The window, shown and active so that focus and clicks work as for the user.
    TForm2& Make()
    {
        form = std::make_unique<TForm2>(profiles, dialogs, files);
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        return *form;
    }

    // Appends available row `row` to the sequence `times` times with the buttons.
    void Add(int row, int times = 1)
    {
        ClickRow(form->ListBoxAvailable, row);
        for (int i = 0; i < times; ++i)
            form->ButtonAdd->click();
    }

    QTemporaryDir dir;
    QString programFolder;
    QString profiles;
    FakeDialogs dialogs;
    FailingFileStore files;
    std::unique_ptr<TForm2> form;
};

struct ControlCase {
    const char* name;
    QWidget* widget;
    QRect geometry;
    QString caption;  // empty: none to check
    int pixelSize;
    bool bold;
    QColor colour;
};

TEST_F(Form2, WindowAndControlsAreAsDesigned)
{
    TForm2& f = Make();
    EXPECT_EQ(f.windowTitle(), "Siravel 4 - Sequenzmanager");
    EXPECT_EQ(f.size(), QSize(742, 466));
    EXPECT_TRUE(f.isModal());
    EXPECT_NE(f.minimumSize(), f.maximumSize()) << "the window can be resized";
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(215, 228, 242));
    EXPECT_EQ(f.font().pixelSize(), 12);

    const QColor darkBlue(0, 0, 139), black(0, 0, 0);
    const ControlCase cases[] = {
        {"LabelAvailable", f.LabelAvailable, {74, 83, 123, 17}, "Vorhandene  Profile", 13, true, darkBlue},
        {"LabelSequence", f.LabelSequence, {418, 83, 133, 17}, "Geplante Reihenfolge", 13, true, darkBlue},
        {"LabelDuration", f.LabelDuration, {95, 413, 92, 30}, "Zeit zwischen\nProfilen (in Sek.)", 12, true, black},
        {"LabelUeberschrift", f.LabelUeberschrift, {207, 8, 344, 59}, "Sequenzmanager", 48, true, darkBlue},
        {"ListBoxAvailable", f.ListBoxAvailable, {36, 120, 301, 217}, "", 12, false, darkBlue},
        {"ButtonAdd", f.ButtonAdd, {120, 349, 145, 42}, "Zur Sequenz hinzufügen", 12, false, darkBlue},
        {"ButtonRemove", f.ButtonRemove, {579, 351, 94, 37}, "Profil entfernen", 12, false, darkBlue},
        {"ButtonSave", f.ButtonSave, {384, 405, 289, 53}, "Sequenz speichern", 12, false, darkBlue},
        {"ButtonMoveUp", f.ButtonMoveUp, {384, 351, 81, 37}, "Profil hoch", 12, false, darkBlue},
        {"ButtonMoveDown", f.ButtonMoveDown, {482, 352, 79, 36}, "Profil runter", 12, false, darkBlue},
        {"SpinEditDuration", f.SpinEditDuration, {218, 415, 57, 24}, "", 12, false, black},
        {"ListBoxSequence", f.ListBoxSequence, {376, 120, 311, 217}, "", 12, false, darkBlue},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->parentWidget(), &f);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
        QString caption;
        QPalette::ColorRole role = QPalette::WindowText;
        if (auto* l = qobject_cast<QLabel*>(c.widget)) {
            caption = l->text();
        } else if (auto* b = qobject_cast<QPushButton*>(c.widget)) {
            caption = b->text();
            role = QPalette::ButtonText;
        } else if (qobject_cast<QListWidget*>(c.widget)) {
            role = QPalette::Text;
        } else {
            role = QPalette::Text;
        }
        EXPECT_EQ(c.widget->palette().color(role), c.colour);
        EXPECT_EQ(caption, c.caption);
        // Whatever font stands in for the design font, the caption fits.
        const QFontMetrics fm(c.widget->font());
        const QStringList lines = caption.split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), c.geometry.width()) << line.toStdString();
        EXPECT_LE(int(lines.size()) * fm.height(), c.geometry.height());
    }
    EXPECT_EQ(f.ListBoxAvailable->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(f.ListBoxSequence->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(f.ListBoxAvailable->isSortingEnabled());
    EXPECT_EQ(f.SpinEditDuration->minimum(), 1);
    EXPECT_EQ(f.SpinEditDuration->maximum(), 999);
    EXPECT_EQ(f.SpinEditDuration->Value(), 60);
    EXPECT_EQ(EditOf(f.SpinEditDuration)->text(), "60");
}

TEST_F(Form2, TabWalksTheControlsInTheirOrderAndWrapsToTheFirst)
{
    TForm2& f = Make();
    const QWidget* expected[] = {f.ListBoxAvailable, f.ButtonAdd,      f.ButtonRemove,     f.ButtonSave,
                                 f.ButtonMoveUp,     f.ButtonMoveDown, f.SpinEditDuration, f.ListBoxSequence,
                                 f.ListBoxAvailable};
    // The control a focused widget belongs to: the edit stands for its spin box.
    auto control = [&f](QWidget* w) {
        while (w && w->parentWidget() != &f)
            w = w->parentWidget();
        return w;
    };

    // The chain itself, from the first control: the next widget that takes
    // Tab (a widget with a focus proxy hands it on) is always the next control.
    QWidget* w = f.ListBoxAvailable;
    for (size_t i = 1; i < std::size(expected); ++i) {
        do {
            w = w->nextInFocusChain();
        } while ((w->focusPolicy() & Qt::TabFocus) == 0 || w->focusProxy() || !w->isVisibleTo(&f) || w == &f);
        EXPECT_EQ(control(w), expected[i]) << "step " << i << ": " << w->metaObject()->className();
    }

    // And the Tab key as the user presses it.
    f.ListBoxAvailable->setFocus();
    for (const QWidget* want : expected) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(control(focus), want) << "focus on " << focus->metaObject()->className();
        SendKey(focus, Qt::Key_Tab);
    }
}

TEST_F(Form2, EmptyProfileFolderListsNothingAndAddDoesNothing)
{
    MakeEntry("notes.txt");
    TForm2& f = Make();
    EXPECT_EQ(f.ListBoxAvailable->count(), 0);
    f.ButtonAdd->click();
    EXPECT_EQ(f.ListBoxSequence->count(), 0);
}

TEST_F(Form2, ListsEveryJsonEntrySortedByNameIgnoringCase)
{
    for (const char* name : {"Zebra.json", "apfel.json", "Birne.JSON", "a.json", "A.json", "ordner.json/",
                             ".versteckt.json", "notes.txt", "alt.json.bak", "json", "Profil.jsonx"})
        MakeEntry(name);
    TForm2& f = Make();
    EXPECT_EQ(Names(f.ListBoxAvailable), QStringList({".versteckt.json", "A.json", "a.json", "apfel.json",
                                                      "Birne.JSON", "ordner.json", "Zebra.json"}));

    // Read once: a profile saved later shows in the next manager only.
    MakeEntry("neu.json");
    EXPECT_EQ(f.ListBoxAvailable->count(), 7);
}

TEST_F(Form2, MissingProfileFolderIsCreatedWithItsParents)
{
    programFolder = dir.path() + "/Programme/Siravel/";
    profiles = programFolder + "Profile";
    TForm2& f = Make();
    EXPECT_EQ(f.FProfilePath, profiles);
    EXPECT_TRUE(QFileInfo(profiles).isDir());
    EXPECT_EQ(f.ListBoxAvailable->count(), 0);
}

TEST_F(Form2, ListRowsHaveTheDesignHeight)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    Add(0);
    EXPECT_EQ(f.ListBoxAvailable->visualItemRect(f.ListBoxAvailable->item(0)).height(), 15);
    EXPECT_EQ(f.ListBoxSequence->visualItemRect(f.ListBoxSequence->item(0)).height(), 15);
}

// One step of editing the sequence: select a row of it (-2: leave the
// selection as it is, -1: select nothing), click a button, and what follows.
struct EditStep {
    int select;
    QPushButton* TForm2::*button;
    QStringList sequence;
    int selected;
};

TEST_F(Form2, ButtonsEditTheSequenceAndKeepTheMovedEntrySelected)
{
    for (const char* name : {"a.json", "b.json", "c.json"})
        MakeEntry(name);
    TForm2& f = Make();
    // Focus makes a row current but selects none: nothing to add.
    f.ListBoxAvailable->setFocus();
    f.ButtonAdd->click();
    EXPECT_EQ(f.ListBoxSequence->count(), 0);
    Add(0, 3);  // the selection stays: the same profile three times
    EXPECT_EQ(Names(f.ListBoxSequence), QStringList({"a.json", "a.json", "a.json"}));
    EXPECT_EQ(SelectedRow(f.ListBoxAvailable), 0);
    f.ListBoxSequence->clear();
    Add(0);
    Add(1);
    Add(2);

    const EditStep steps[] = {
        {0, &TForm2::ButtonMoveUp, {"a.json", "b.json", "c.json"}, 0},    // first entry up: nothing
        {2, &TForm2::ButtonMoveDown, {"a.json", "b.json", "c.json"}, 2},  // last entry down: nothing
        {-1, &TForm2::ButtonMoveUp, {"a.json", "b.json", "c.json"}, -1},  // no selection: nothing
        {-1, &TForm2::ButtonMoveDown, {"a.json", "b.json", "c.json"}, -1},
        {-1, &TForm2::ButtonRemove, {"a.json", "b.json", "c.json"}, -1},
        {2, &TForm2::ButtonMoveUp, {"a.json", "c.json", "b.json"}, 1},
        {-2, &TForm2::ButtonMoveUp, {"c.json", "a.json", "b.json"}, 0},   // follows the moved entry
        {-2, &TForm2::ButtonMoveDown, {"a.json", "c.json", "b.json"}, 1},
        {-2, &TForm2::ButtonMoveDown, {"a.json", "b.json", "c.json"}, 2},
        {1, &TForm2::ButtonRemove, {"a.json", "c.json"}, -1},
        {-2, &TForm2::ButtonRemove, {"a.json", "c.json"}, -1},            // nothing selected after removing
        {1, &TForm2::ButtonRemove, {"a.json"}, -1},
        {0, &TForm2::ButtonRemove, {}, -1},
    };
    int i = 0;
    for (const EditStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        if (s.select >= 0)
            ClickRow(f.ListBoxSequence, s.select);
        else if (s.select == -1)
            f.ListBoxSequence->clearSelection();
        (f.*s.button)->click();
        EXPECT_EQ(Names(f.ListBoxSequence), s.sequence);
        EXPECT_EQ(SelectedRow(f.ListBoxSequence), s.selected);
    }
}

TEST_F(Form2, SavingAnEmptySequenceAsksForAnEntryAndOpensNoDialog)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    dialogs.saveAnswer = profiles + "/leer.seq";
    f.ButtonSave->click();
    EXPECT_EQ(dialogs.messages, QStringList({kEmpty}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.saved.empty());
    EXPECT_EQ(files.writes, 0);
    EXPECT_FALSE(QFile::exists(profiles + "/leer.seq"));
}

TEST_F(Form2, SavesTheSequenceByteExactAndStaysOpenForTheNextSave)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    Add(0, 2);
    TypeInto(f.SpinEditDuration, "45");
    f.ListBoxSequence->setFocus();
    const QString path = profiles + "/Mein.seq";
    dialogs.saveAnswer = path;
    f.ButtonSave->click();

    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].initialDir, programFolder + "Profile");
    EXPECT_EQ(dialogs.saved[0].filter, "Sequenz-Dateien (*.seq)|*.seq");
    EXPECT_EQ(dialogs.saved[0].defaultExt, "seq");
    EXPECT_EQ(dialogs.saved[0].fileName, "");
    EXPECT_EQ(ReadFile(path), QByteArray(R"({"playlist":[{"file":"MeinProfil.json","duration":45},)"
                                         R"({"file":"MeinProfil.json","duration":45}]})"));
    EXPECT_EQ(dialogs.messages, QStringList({kSaved}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Names(f.ListBoxSequence), QStringList({"MeinProfil.json", "MeinProfil.json"}));

    // Edited and saved again over the same file.
    ClickRow(f.ListBoxSequence, 0);
    f.ButtonRemove->click();
    f.ButtonSave->click();
    EXPECT_EQ(ReadFile(path), QByteArray(R"({"playlist":[{"file":"MeinProfil.json","duration":45}]})"));
    EXPECT_EQ(dialogs.messages, QStringList({kSaved, kSaved}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Form2, CancelledDialogWritesNothing)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    Add(0);
    dialogs.saveAnswer.reset();
    f.ButtonSave->click();
    EXPECT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(files.writes, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Form2, NamesWithEscapedAndNonAsciiCharactersRoundTrip)
{
    const QString odd = QStringLiteral("a\"b\\c\td.json");
    const QString umlaut = QStringLiteral("Übung ß.json");
    MakeEntry(odd);
    MakeEntry(umlaut);
    TForm2& f = Make();
    ASSERT_EQ(Names(f.ListBoxAvailable), QStringList({odd, umlaut}));
    Add(0);
    Add(1);
    const QString path = profiles + "/Sonder.seq";
    dialogs.saveAnswer = path;
    f.ButtonSave->click();

    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(bytes, QByteArray(R"({"playlist":[{"file":"a\"b\\c\td.json","duration":60},)"
                                "{\"file\":\"\xC3\x9C" "bung \xC3\x9F.json\",\"duration\":60}]}"));
    const SequenceRead read = SequenceFormat::Read(bytes.toStdString());
    EXPECT_FALSE(read.TypeError);
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].FileName, odd.toStdString());
    EXPECT_EQ(read.Items[1].FileName, umlaut.toStdString());
    EXPECT_EQ(read.Items[0].Duration, 60);
}

TEST_F(Form2, WriteErrorIsShownWithoutSuccessAndTheWindowStaysOpen)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    Add(0);
    files.failWrites = true;
    const QString path = profiles + "/Voll.seq";
    dialogs.saveAnswer = path;
    f.ButtonSave->click();
    EXPECT_EQ(files.writes, 1);
    EXPECT_EQ(dialogs.messages, QStringList({files.errorText}));
    EXPECT_EQ(dialogs.errors, dialogs.messages);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Names(f.ListBoxSequence), QStringList({"MeinProfil.json"}));
}

TEST_F(Form2, ClosingWithoutSavingLeavesNoFile)
{
    MakeEntry("MeinProfil.json");
    TForm2& f = Make();
    Add(0, 2);
    f.close();
    form.reset();
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(QDir(profiles).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"MeinProfil.json"}));
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Profile"}));
}

struct TypedCase {
    QString typed;
    int value;
    QString shownAfterLeaving;
};

// Typed text is taken as it is and settled when the field is left; a save
// before that reads the text by the same rule.
TEST_F(Form2, DurationFieldSettlesTypedTextToTheRange)
{
    MakeEntry("MeinProfil.json");
    const TypedCase cases[] = {
        {"45", 45, "45"},
        {"5000", 999, "999"},
        {"abc", 1, "1"},
        {"0", 1, "1"},
        {"-12", 1, "1"},
        {"", 1, "1"},
        {"999", 999, "999"},
        {"007", 7, "7"},
        {"12a", 1, "1"},
        {"99999999999999999999999", 999, "999"},  // beyond any integer type, still a number
        {QStringLiteral("\u0664\u0665"), 1, "1"},  // digits of another script are no number here
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TForm2& f = Make();
        Add(0);
        TypeInto(f.SpinEditDuration, c.typed);
        EXPECT_EQ(EditOf(f.SpinEditDuration)->text(), c.typed) << "the field refused what was typed";
        EXPECT_EQ(f.SpinEditDuration->Value(), c.value);

        // Saved while the field still has the focus.
        dialogs.saveAnswer = profiles + "/t.seq";
        f.ButtonSave->click();
        EXPECT_EQ(ReadFile(profiles + "/t.seq"),
                  QByteArray(R"({"playlist":[{"file":"MeinProfil.json","duration":)") +
                      QByteArray::number(c.value) + "}]}");

        f.ListBoxAvailable->setFocus();
        EXPECT_EQ(EditOf(f.SpinEditDuration)->text(), c.shownAfterLeaving);
        EXPECT_EQ(f.SpinEditDuration->value(), c.value);
        EXPECT_EQ(f.SpinEditDuration->Value(), c.value);
    }
}

TEST(TSpinEdit, ArrowKeysStayWithinTheRange)
{
    TSpinEdit spin;
    spin.setRange(1, 999);
    spin.setValue(998);
    SendKey(&spin, Qt::Key_Up);
    SendKey(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.Value(), 999);
    spin.setValue(2);
    SendKey(&spin, Qt::Key_Down);
    SendKey(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.Value(), 1);
    EXPECT_EQ(EditOf(&spin)->text(), "1");
}

}  // namespace
