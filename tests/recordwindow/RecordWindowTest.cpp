#include "support/FakeDialogs.h"
#include "support/RecordedRuns.h"

#include "recordwindow/RecordChart.h"
#include "recordwindow/RecordTableModel.h"
#include "recordwindow/RecordTexts.h"
#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QValueAxis>

#include <functional>
#include <memory>
#include <optional>
#include <set>

// The window tests rely on tests/app/main.cpp, which sets QT_QPA_PLATFORM to
// "offscreen" before the application is made.

namespace {

using RecordTexts::Column;

// Processes events until `done` holds, for at most `ms`.
bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

void Type(QWidget* to, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
    }
}

void PressKey(QWidget* to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

// A left click at `at` of `view`'s viewport, as the user makes it.
void Click(QAbstractItemView* view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* vp = view->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(vp, &release);
}

class RecordWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + "/Protokoll.sqlite";
    }

    // Runs 0 .. count - 1, an hour apart from 2026-01-01 11:00 on.
    void Fill(int count)
    {
        std::unique_ptr<RecordStore> store = Fresh();
        ASSERT_TRUE(store);
        ASSERT_TRUE(RecordedRuns::Fill(*store, count));
    }

    // A store of its own on the file, as another program would have.
    std::unique_ptr<RecordStore> Fresh()
    {
        StoreReport report;
        return RecordStore::Open(path.toStdString(), report);
    }

    RecordWindow& Show()
    {
        window = RecordWindow::Open(path, dialogs);
        EXPECT_TRUE(window);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }

    QString CellText(int row, int column) const
    {
        return window->Table->model()->index(row, column).data().toString();
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView* t = window->Table;
        t->scrollTo(t->model()->index(row, 0));
        Click(t, t->visualRect(t->model()->index(row, Column::Date)).center(), modifiers);
    }

    void ClickHeader(int column)
    {
        QHeaderView* h = window->Table->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        Click(h, at);
    }

    int64_t IdAt(int row) const { return window->Model->Run(row).Id; }

    QTemporaryDir dir;
    QString path;
    FakeDialogs dialogs;
    std::unique_ptr<RecordWindow> window;
};

TEST_F(RecordWindowTest, TheTableListsEveryRunNewestFirst)
{
    Fill(6);
    RecordWindow& w = Show();
    ASSERT_EQ(w.Table->model()->rowCount(), 6);
    EXPECT_EQ(w.LabelCount->text(), "6 Läufe");
    EXPECT_EQ(w.windowTitle(), "Siravel 4 - Sitzungsprotokoll");
    EXPECT_FALSE(w.DamagedBox->isVisibleTo(&w)) << "no damaged copies, no line about them";
    EXPECT_EQ(w.Table->model()->headerData(Column::Alertness, Qt::Horizontal).toString(), "Alertness");
    // Run 5 started at 16:00 without the alertness task: its task cells are
    // empty; run 4 had it.
    struct Row {
        int row;
        std::vector<std::pair<int, const char*>> cells;
    };
    const Row rows[] = {
        {0,
         {{Column::Date, "01.01.2026"}, {Column::Time, "16:00:00"}, {Column::Duration, "2:15"},
          {Column::Ended, "Esc"}, {Column::Profile, "Abend.json"}, {Column::SpriteKind, "Schmetterlinge"},
          {Column::Direction, "Nach Rechts"}, {Column::Speed, "6"}, {Column::Alertness, ""}, {Column::Hits, ""},
          {Column::Misses, ""}, {Column::FalseAlarms, ""}, {Column::MedianReaction, ""}}},
        {1,
         {{Column::Time, "15:00:00"}, {Column::Duration, "2:00"}, {Column::Ended, "Darbietungszeit"},
          {Column::Profile, "Kinder.json"}, {Column::SpriteKind, "Fische"}, {Column::Direction, "Nach Links"},
          {Column::Alertness, "Position 9 / 10"}, {Column::Hits, "7"}, {Column::Misses, "0"},
          {Column::FalseAlarms, "1"}, {Column::MedianReaction, "498 ms"}}},
        {5, {{Column::Time, "11:00:00"}, {Column::Duration, "1:00"}, {Column::Alertness, "Position 1 / 10"}}},
    };
    for (const Row& r : rows)
        for (const auto& [column, text] : r.cells)
            EXPECT_EQ(CellText(r.row, column), QString::fromUtf8(text))
                << "row " << r.row << ", " << RecordTexts::Header(column).toStdString();
    // The newest run is chosen: its details and texts are shown.
    EXPECT_EQ(w.SelectedIds(), std::vector<int64_t>({IdAt(0)}));
    EXPECT_TRUE(w.Details->toPlainText().contains("Laufrichtung: Nach Rechts"));
    EXPECT_TRUE(w.Details->toPlainText().contains("Hintergrund: Hintergrund 5 (Nr. 0)"));
    EXPECT_FALSE(w.Details->toPlainText().contains("Treffer"));
}

TEST_F(RecordWindowTest, ChoosingARunShowsItsDetailsInTimeOrder)
{
    Fill(3);
    RecordWindow& w = Show();
    ClickRow(2);  // run 0
    ASSERT_EQ(w.SelectedIds(), std::vector<int64_t>({IdAt(2)}));
    const QStringList lines = w.Details->toPlainText().split('\n');
    const QStringList course = lines.mid(lines.indexOf("Verlauf") + 1);
    EXPECT_EQ(course, QStringList({
                          "  00:02,0  Geschwindigkeit: 2",
                          "  00:04,0  Treffer an Position 1, Reaktionszeit 350 ms",
                          "  00:06,5  Fehlreaktion",
                          "  00:07,0  Hintergrund: Wald",
                          "  00:09,0  Ausgelassen an Position 2",
                          "",
                          "Bilder: 3600, Abstand im Median 16,67 ms, 99 %: 18,20 ms, höchstens 40,50 ms; über 50 ms: "
                          "0, über 100 ms: 0",
                          "Zeichenfläche: Raster, 1920 × 1080",
                      }));
    EXPECT_TRUE(lines.contains("  Profil: /home/t/Profile/Montag.json"));
    EXPECT_TRUE(lines.contains("  Sequenz: keine"));
}

TEST_F(RecordWindowTest, TheFilterListsRunsByProfileNameAndStartDate)
{
    // 50 runs from 1 January 11:00 to 3 January 12:00, three profiles in turn.
    Fill(50);
    RecordWindow& w = Show();
    struct Case {
        const char* profile;
        std::optional<QDate> from, to;
        int rows;
    };
    const QDate jan1(2026, 1, 1), jan2(2026, 1, 2), jan3(2026, 1, 3);

    const Case cases[] = {
        {"", {}, {}, 50},
        {"kinder", {}, {}, 17},  // letter case ignored
        {"Abend", {}, {}, 16},
        {"Mittag", {}, {}, 0},
        {"", jan2, {}, 37},      // 13 runs on 1 January
        {"", {}, jan2, 37},      // 13 runs on 3 January
        {"", jan2, jan2, 24},
        {"", jan3, jan1, 0},
        {"Montag", jan2, jan2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.profile << "' " << c.from.value_or(QDate()).toString().toStdString()
                                        << " - " << c.to.value_or(QDate()).toString().toStdString());
        w.CheckFrom->setChecked(c.from.has_value());
        w.CheckTo->setChecked(c.to.has_value());
        if (c.from)
            w.DateFrom->setDate(*c.from);
        if (c.to)
            w.DateTo->setDate(*c.to);
        // Typing in the profile field lists again after a short pause.
        w.EditProfile->setFocus();
        w.EditProfile->selectAll();
        PressKey(w.EditProfile, Qt::Key_Delete);
        Type(w.EditProfile, QString::fromUtf8(c.profile));
        ASSERT_TRUE(WaitFor([&] { return !w.FilterTimer->isActive(); }));
        ASSERT_EQ(w.Table->model()->rowCount(), c.rows);
        for (int row = 0; row < c.rows; ++row) {
            const RunSummary& r = w.Model->Run(row);
            EXPECT_TRUE(QString::fromStdString(r.Settings.ProfileFile).contains(c.profile, Qt::CaseInsensitive));
            const QDate day = QDate::fromString(RecordTexts::StartDate(r), "dd.MM.yyyy");
            EXPECT_TRUE(!c.from || day >= *c.from) << row;
            EXPECT_TRUE(!c.to || day <= *c.to) << row;
        }
        // The chart shows the runs in the filter: a position for each run
        // with the task, a reaction time for each with hits.
        int withTask = 0;
        for (const RunSummary* r : w.ListedRuns())
            withTask += RecordTexts::HasAlertness(*r);
        EXPECT_EQ(w.Chart->Positions()->count(), withTask);
        EXPECT_EQ(w.Chart->ReactionTimes()->count(), withTask);
    }

    // The runs chosen stay chosen while the filter lists them; otherwise
    // the newest listed run is chosen.
    w.CheckFrom->setChecked(false);
    w.CheckTo->setChecked(false);
    w.EditProfile->clear();
    w.Reload();
    ClickRow(27);  // run 22, "Kinder"
    ClickRow(30, Qt::ControlModifier);  // run 19, "Kinder"
    const std::vector<int64_t> chosen = {IdAt(27), IdAt(30)};
    w.EditProfile->setText("Kinder");
    w.Reload();
    EXPECT_EQ(w.SelectedIds(), chosen);
    EXPECT_EQ(w.Model->Run(w.Table->currentIndex().row()).Id, chosen[1]);
    EXPECT_TRUE(w.Details->toPlainText().startsWith(QStringLiteral("Lauf %1 ").arg(chosen[1])));
    // The run shown is filtered out, others chosen stay: the first of them is shown.
    w.EditProfile->clear();
    w.Reload();
    ClickRow(26, Qt::ControlModifier);  // run 23, "Abend"
    ASSERT_EQ(w.SelectedIds().size(), 3u);
    w.EditProfile->setText("Kinder");
    w.Reload();
    EXPECT_EQ(w.SelectedIds(), chosen);
    EXPECT_EQ(w.Model->Run(w.Table->currentIndex().row()).Id, chosen[0]);
    EXPECT_TRUE(w.Details->toPlainText().startsWith(QStringLiteral("Lauf %1 ").arg(chosen[0])));
    w.EditProfile->setText("Abend");
    w.Reload();
    EXPECT_EQ(w.SelectedIds(), std::vector<int64_t>({IdAt(0)}));

    // A column the operator widened keeps its width.
    w.Table->horizontalHeader()->resizeSection(Column::Profile, 333);
    w.EditProfile->setText("Montag");
    w.Reload();
    EXPECT_EQ(w.Table->columnWidth(Column::Profile), 333);
}

TEST_F(RecordWindowTest, TheChartPlotsPositionAndReactionTimeOverTheStartDate)
{
    Fill(7);
    RecordWindow& w = Show();
    ASSERT_TRUE(w.ChartView->isVisible());
    EXPECT_EQ(w.ChartView->chart(), w.Chart);
    EXPECT_EQ(w.Chart->series().size(), 2);
    // A dated axis below, the position on the left, the reaction time on the right.
    const auto below = w.Chart->axes(Qt::Horizontal);
    ASSERT_EQ(below.size(), 1);
    EXPECT_EQ(below[0]->type(), QAbstractAxis::AxisTypeDateTime);
    ASSERT_EQ(w.Chart->axes(Qt::Vertical).size(), 2);
    for (QAbstractAxis* axis : w.Chart->axes(Qt::Vertical))
        EXPECT_EQ(axis->type(), QAbstractAxis::AxisTypeValue);
    EXPECT_EQ(w.Chart->axes(Qt::Vertical, w.Chart->Positions()).front()->alignment(), Qt::AlignLeft);
    EXPECT_EQ(w.Chart->axes(Qt::Vertical, w.Chart->ReactionTimes()).front()->alignment(), Qt::AlignRight);

    // Runs 0, 1, 3, 4, 6 had the task; points in time order, at the start.
    const QList<QPointF> positions = w.Chart->Positions()->points();
    ASSERT_EQ(positions.size(), 5);
    const int tasked[] = {0, 1, 3, 4, 6};
    for (int k = 0; k < 5; ++k) {
        const RunRecord r = RecordedRuns::Make(tasked[k]);
        EXPECT_EQ(positions[k], QPointF(double(r.Summary.Start.UnixMs), r.Summary.Alertness.Position)) << k;
        EXPECT_EQ(w.Chart->ReactionTimes()->at(k).y(), *r.Summary.MedianReactionMs) << k;
    }
    // Room above the staircase's last position for a marker there.
    EXPECT_GT(static_cast<QValueAxis*>(w.Chart->axes(Qt::Vertical, w.Chart->Positions()).front())->max(), 10);
    auto* time = static_cast<QDateTimeAxis*>(below[0]);
    EXPECT_LT(time->min().toMSecsSinceEpoch(), positions.front().x());
    EXPECT_GT(time->max().toMSecsSinceEpoch(), positions.back().x());
    const QImage shot = w.ChartView->grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST_F(RecordWindowTest, NoteAndPatientCodeAreSavedAShortPauseAfterTyping)
{
    Fill(3);
    RecordWindow& w = Show();
    ClickRow(1);
    const int64_t id = IdAt(1);
    w.EditNote->setFocus();
    Type(w.EditNote, "ruhig, \"wach\" – gut");
    // Not on every key: the save waits for a pause.
    EXPECT_TRUE(w.SaveTimer->isActive());
    EXPECT_EQ(Fresh()->LoadRun(id)->Summary.Note, "");
    ASSERT_TRUE(WaitFor([&] { return !w.SaveTimer->isActive(); }));
    EXPECT_EQ(Fresh()->LoadRun(id)->Summary.Note, "ruhig, \"wach\" – gut");

    // The patient code: at once when the field is left with Enter; the table shows it.
    w.EditPatientCode->setFocus();
    Type(w.EditPatientCode, "K-17");
    PressKey(w.EditPatientCode, Qt::Key_Return);
    EXPECT_EQ(Fresh()->LoadRun(id)->Summary.PatientCode, "K-17");
    EXPECT_EQ(CellText(1, Column::PatientCode), "K-17");
    EXPECT_EQ(Fresh()->LoadRun(IdAt(0))->Summary.Note, "");  // the other runs keep theirs
}

TEST_F(RecordWindowTest, PendingTextsAreSavedWhenAnotherRunIsChosenOrTheWindowCloses)
{
    Fill(3);
    RecordWindow& w = Show();
    const int64_t first = IdAt(0), second = IdAt(1);
    w.EditNote->setFocus();
    Type(w.EditNote, "erste");
    ClickRow(1);
    EXPECT_EQ(Fresh()->LoadRun(first)->Summary.Note, "erste");
    EXPECT_EQ(w.EditNote->toPlainText(), "");  // the second run's own note

    w.EditPatientCode->setFocus();
    Type(w.EditPatientCode, "P2");
    w.EditNote->setFocus();
    Type(w.EditNote, "zweite");
    PressKey(&w, Qt::Key_Escape);  // closes the window
    EXPECT_FALSE(w.isVisible());
    const RunSummary saved = Fresh()->LoadRun(second)->Summary;
    EXPECT_EQ(saved.Note, "zweite");
    EXPECT_EQ(saved.PatientCode, "P2");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RecordWindowTest, ClickingAHeaderSortsByThatColumn)
{
    Fill(12);
    RecordWindow& w = Show();
    ClickRow(4);
    const int64_t chosen = IdAt(4);
    struct Case {
        int column;
        // The value the rows are ordered by; empty: a cell with nothing in it.
        std::function<std::optional<double>(const RunSummary&)> key;
    };
    const Case cases[] = {
        {Column::Speed, [](const RunSummary& r) { return double(r.Settings.Profile.speed); }},
        {Column::Duration, [](const RunSummary& r) { return double(r.DurationMs); }},
        {Column::Date, [](const RunSummary& r) { return double(r.Start.UnixMs); }},
        {Column::MedianReaction, [](const RunSummary& r) { return r.MedianReactionMs; }},
        {Column::Alertness,
         [](const RunSummary& r) {
             return RecordTexts::HasAlertness(r) ? std::optional<double>(r.Alertness.Position) : std::nullopt;
         }},
        // Abend < Kinder < Montag
        {Column::Profile, [](const RunSummary& r) { return double(r.Settings.ProfileFile.at(16)); }},
    };
    for (const Case& c : cases) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << RecordTexts::Header(c.column).toStdString() << " "
                                            << (order == Qt::AscendingOrder ? "ascending" : "descending"));
            ClickHeader(c.column);
            if (w.Table->horizontalHeader()->sortIndicatorOrder() != order)
                ClickHeader(c.column);
            ASSERT_EQ(w.Table->horizontalHeader()->sortIndicatorSection(), c.column);
            ASSERT_EQ(w.Table->horizontalHeader()->sortIndicatorOrder(), order);
            ASSERT_EQ(w.Table->model()->rowCount(), 12);
            for (int row = 0; row + 1 < 12; ++row) {
                const RunSummary& a = w.Model->Run(row);
                const RunSummary& b = w.Model->Run(row + 1);
                const std::optional<double> ka = c.key(a), kb = c.key(b);
                // Empty cells last in either order; equal keys newest first.
                if (!ka || !kb) {
                    EXPECT_TRUE(!kb) << "row " << row;
                    continue;
                }
                if (*ka == *kb)
                    EXPECT_GT(a.Start.UnixMs, b.Start.UnixMs) << "row " << row;
                else
                    EXPECT_EQ(*ka < *kb, order == Qt::AscendingOrder) << "row " << row;
            }
            // The chosen run stays chosen, wherever it went.
            EXPECT_EQ(w.SelectedIds(), std::vector<int64_t>({chosen}));
            EXPECT_EQ(w.Model->Run(w.Table->currentIndex().row()).Id, chosen);
        }
    }
    // Listing again (a filter change) keeps the order: by profile, descending.
    w.EditProfile->setText("a");
    w.Reload();
    ASSERT_EQ(w.Table->model()->rowCount(), 8);  // Montag and Abend
    EXPECT_EQ(CellText(0, Column::Profile), "Montag.json");
    EXPECT_EQ(CellText(7, Column::Profile), "Abend.json");
}

TEST_F(RecordWindowTest, DeletingAsksFirstAndRemovesOnlyTheSelectedRuns)
{
    Fill(5);
    RecordWindow& w = Show();
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    const std::vector<int64_t> chosen = {IdAt(1), IdAt(3)};
    ASSERT_EQ(w.SelectedIds(), chosen);

    // "Nein": nothing goes.
    dialogs.yesNoAnswer = false;
    w.ButtonDelete->click();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains("die 2 ausgewählten Läufe")) << dialogs.questions[0].toStdString();
    EXPECT_EQ(Fresh()->ListRuns().size(), 5u);
    EXPECT_EQ(w.Table->model()->rowCount(), 5);

    // "Ja": those two go, with their lists; the others stay.
    dialogs.yesNoAnswer = true;
    w.ButtonDelete->click();
    EXPECT_EQ(dialogs.questions.size(), 2);
    std::set<int64_t> left;
    for (const RunSummary& r : Fresh()->ListRuns())
        left.insert(r.Id);
    EXPECT_EQ(left.size(), 3u);
    for (int64_t id : chosen) {
        EXPECT_EQ(left.count(id), 0u) << id;
        EXPECT_FALSE(Fresh()->LoadRun(id).has_value()) << id;
    }
    EXPECT_EQ(w.Table->model()->rowCount(), 3);
    EXPECT_EQ(w.LabelCount->text(), "3 Läufe");

    // A single run is named by its start.
    ClickRow(0);
    dialogs.yesNoAnswer = false;
    w.ButtonDelete->click();
    ASSERT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.questions[2].startsWith("Soll der Lauf vom 01.01.2026 um 15:00:00 Uhr"))
        << dialogs.questions[2].toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A note of 20 MB (written by another program) is listed and shown only in
// part, cannot be changed in the window, and stays whole in the record; a
// note typed or pasted in is kept within the limit.
TEST_F(RecordWindowTest, AVeryLongNoteIsShownInPartAndTypedNotesKeepTheLimit)
{
    Fill(2);
    std::string huge;
    while (huge.size() < 20'000'000)
        huge += "Zeile mit ä und ö, " + std::to_string(huge.size()) + "\n";
    int64_t newest = 0;
    {
        std::unique_ptr<RecordStore> store = Fresh();
        newest = store->ListRuns().front().Id;
        ASSERT_TRUE(store->SetNote(newest, huge));
    }
    RecordWindow& w = Show();
    ASSERT_EQ(w.Model->Run(w.Table->currentIndex().row()).Id, newest);
    const QString shown = w.EditNote->toPlainText();
    EXPECT_EQ(shown.size(), RecordStore::kNoteLimit + 1);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(QString::fromStdString(huge).startsWith(shown.chopped(1)));
    EXPECT_TRUE(w.EditNote->isReadOnly());
    ASSERT_TRUE(w.LabelNoteLimit->isVisibleTo(&w));
    EXPECT_TRUE(w.LabelNoteLimit->text().startsWith("Diese Notiz ist länger als 10.000 Zeichen"))
        << w.LabelNoteLimit->text().toStdString();
    for (const RunSummary* r : w.ListedRuns())
        EXPECT_LE(QString::fromStdString(r->Note).size(), RecordStore::kNoteLimit + 1);

    // The patient code is still saved; the note stays whole.
    w.EditPatientCode->setFocus();
    Type(w.EditPatientCode, "L-1");
    PressKey(w.EditPatientCode, Qt::Key_Return);
    std::string stored;
    ASSERT_TRUE(Fresh()->ForEachRun([&](const RunRecord& r) {
        if (r.Summary.Id == newest)
            stored = r.Summary.Note;
    }));
    EXPECT_EQ(stored.size(), huge.size());
    EXPECT_EQ(Fresh()->LoadRun(newest)->Summary.PatientCode, "L-1");

    // Another run: its note can be written, up to the limit.
    ClickRow(1);
    EXPECT_FALSE(w.EditNote->isReadOnly());
    EXPECT_FALSE(w.LabelNoteLimit->isVisibleTo(&w));
    w.EditNote->setFocus();
    Type(w.EditNote, "Anfang ");
    w.EditNote->insertPlainText(QString(RecordStore::kNoteLimit, QChar('a')));  // as a paste
    EXPECT_EQ(w.EditNote->toPlainText().size(), RecordStore::kNoteLimit);
    EXPECT_TRUE(w.EditNote->toPlainText().startsWith("Anfang a"));
    ASSERT_TRUE(w.LabelNoteLimit->isVisibleTo(&w));
    EXPECT_TRUE(w.LabelNoteLimit->text().startsWith("Eine Notiz hat höchstens 10.000 Zeichen"));
    ASSERT_TRUE(WaitFor([&] { return !w.SaveTimer->isActive(); }));
    EXPECT_EQ(Fresh()->LoadRun(IdAt(1))->Summary.Note.size(), size_t(RecordStore::kNoteLimit));
}

// A damaged record is moved aside when the window opens; the copy, and one
// moved aside on an earlier day, hold health data: the window names them
// and erases them with their journals when the operator says so.
TEST_F(RecordWindowTest, DamagedCopiesBesideTheRecordAreNamedAndErasedAfterAQuestion)
{
    auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(path, QByteArray(8192, 'x'));  // not a database
    const QString earlier = path + ".beschaedigt-2026-12-01";
    write(earlier, "alt");
    write(earlier + "-wal", "alt");
    const QStringList others = {path + ".beschaedigt-2026-12-01.txt", dir.path() + "/Anderes.sqlite.beschaedigt-2026-12-01",
                                path + ".beschaedigt-gestern"};
    for (const QString& other : others)
        write(other, "fremd");

    RecordWindow& w = Show();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString moved = path + ".beschaedigt-" + today;
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(moved)) << dialogs.messages[0].toStdString();
    ASSERT_TRUE(QFile::exists(moved));
    ASSERT_TRUE(w.DamagedBox->isVisibleTo(&w));
    const QString line = w.LabelDamaged->text();
    EXPECT_TRUE(line.startsWith("Neben dem Protokoll liegen 2 beschädigte Protokolldateien")) << line.toStdString();
    const int first = line.indexOf("Protokoll.sqlite.beschaedigt-2026-12-01 (vom 01.12.2026)");
    const int second = line.indexOf("Protokoll.sqlite.beschaedigt-" + today);
    EXPECT_GE(first, 0) << line.toStdString();
    EXPECT_GT(second, first) << "oldest first: " << line.toStdString();
    EXPECT_EQ(w.ButtonEraseDamaged->text(), "Beschädigte Dateien löschen …");

    // "Nein": every file stays.
    dialogs.yesNoAnswer = false;
    w.ButtonEraseDamaged->click();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].startsWith("Sollen die 2 beschädigten Protokolldateien\r\n" + earlier + "\r\n" +
                                                moved + "\r\n"))
        << dialogs.questions[0].toStdString();
    EXPECT_TRUE(QFile::exists(earlier) && QFile::exists(moved));

    // "Ja": both go with their journals; the record and files of other names stay.
    dialogs.yesNoAnswer = true;
    w.ButtonEraseDamaged->click();
    EXPECT_EQ(dialogs.questions.size(), 2);
    for (const QString& gone : {earlier, earlier + "-wal", moved})
        EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    for (const QString& other : others)
        EXPECT_TRUE(QFile::exists(other)) << other.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(w.DamagedBox->isVisibleTo(&w));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // One copy is named as one.
    write(earlier, "alt");
    window.reset();
    RecordWindow& again = Show();
    EXPECT_TRUE(again.LabelDamaged->text().startsWith("Neben dem Protokoll liegt eine beschädigte Protokolldatei"));
    EXPECT_EQ(again.ButtonEraseDamaged->text(), "Beschädigte Datei löschen …");
}

// The lines of a CSV file whose fields hold no line breaks.
int CsvLines(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : -1;
}

TEST_F(RecordWindowTest, ExportWritesTheFilteredRunsAndTheirEvents)
{
    Fill(9);
    RecordWindow& w = Show();
    w.EditProfile->setText("Kinder");  // runs 1, 4, 7
    w.Reload();
    ASSERT_EQ(w.Table->model()->rowCount(), 3);
    const QString runs = dir.path() + "/export.csv";
    dialogs.saveAnswer = runs;
    w.ButtonExport->click();
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].defaultExt, "csv");
    EXPECT_TRUE(dialogs.saved[0].fileName.endsWith(".csv"));
    EXPECT_EQ(CsvLines(runs), 1 + 3);
    // Each had the task, with three events.
    EXPECT_EQ(CsvLines(dir.path() + "/export-ereignisse.csv"), 1 + 9);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Protokoll erfolgreich exportiert!")) << dialogs.messages[0].toStdString();

    // Into a folder that is not there: an error, no file.
    dialogs.saveAnswer = dir.path() + "/fehlt/export.csv";
    w.ButtonExport->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Der Export ist fehlgeschlagen:")) << dialogs.messages[1].toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/fehlt/export.csv"));

    // Cancelled: nothing.
    dialogs.saveAnswer.reset();
    w.ButtonExport->click();
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(RecordWindowTest, TheReportIsWrittenAsPdf)
{
    Fill(4);
    RecordWindow& w = Show();
    const QString pdf = dir.path() + "/bericht.pdf";
    dialogs.saveAnswer = pdf;
    w.ButtonReport->click();
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].defaultExt, "pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Bericht erfolgreich gespeichert!"));

    dialogs.saveAnswer = dir.path() + "/fehlt/bericht.pdf";
    w.ButtonReport->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Der Bericht konnte nicht gespeichert werden")) << dialogs.messages[1].toStdString();
}

}  // namespace

namespace {

// What the window's screen shows of `view` now: the offscreen platform's
// picture of the window as the paints so far left it (nothing painted anew).
QImage OnScreen(QWidget* view)
{
    QWidget* top = view->window();
    const QPoint at = view->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Lets the window paint what is pending.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

// The markers of the first and last runs reach beyond the plot; listing
// other runs must leave nothing of them on the screen.
TEST_F(RecordWindowTest, AfterAFilterChangeTheChartShowsOnlyTheNewRuns)
{
    Fill(40);
    RecordWindow& w = Show();
    QWidget* view = w.ChartView->viewport();
    ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
    Settle();
    const QImage before = OnScreen(view);
    w.EditProfile->setText("Kinder");
    w.Reload();
    Settle();
    const QImage shown = OnScreen(view);
    const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_NE(shown, before);
    EXPECT_TRUE(shown == fresh) << "parts of the chart before the change are still shown";
}

}  // namespace
