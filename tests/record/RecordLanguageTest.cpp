/*
 * Checks that the program's language changes what people read and not what is stored. Each test
 * does the same work once in a block with a German Speaking object and once with an English one,
 * then compares the results. The record files must hold the same rows in both languages and load
 * as the same runs, even when an older file has codes the program does not know. In the CSV export
 * only the header line may differ, and the messages about the record file are compared word for
 * word.
 */
#include "RecordSamples.h"
#include "Speaking.h"

#include "record/RecordCsv.h"
#include "record/RecordSchema.h"
#include "record/RecordStore.h"
#include "record/StoreReport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <string>

namespace {

// Every row of every table of the record at `path`, one line each, its
// values as text.
std::string Dump(const std::string& path)
{
    // Reads the tables with SQLite directly instead of through the store, so a translation made
    // while loading could not hide a difference in the file. Opening read-only keeps the dump from
    // changing what it compares.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string out;
    for (const char* table : {"runs", "changes", "sequence_entries", "alertness_events"}) {
        // A table name cannot be bound as a parameter, so it is joined into the statement; the
        // names come from the fixed list above. The order by rowid makes two dumps comparable as
        // plain text.
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << table;
        while (sqlite3_step(st) == SQLITE_ROW) {
            out += table;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The pointer is null for an SQL NULL, and appending a null pointer to a string is
                // undefined, hence the word in its place. The text has to be copied before the
                // next step, which may release it.
                const unsigned char* v = sqlite3_column_text(st, c);
                out += '|';
                out += v ? reinterpret_cast<const char*>(v) : "NULL";
            }
            out += '\n';
        }
        // Statements must be finalized before the database is closed, since sqlite3_close refuses
        // to close while one is left.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Gives each test an empty temporary folder and a way to write the same two runs under a chosen
// file name. The tests set the language themselves before they call Write.
class Languages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }

    // A record at `name` with the sample run, ended, and one still going on.
    void Write(const char* name)
    {
        // The store is local, so it is gone when Write returns and the file can then be dumped or
        // opened again.
        StoreReport report;
        auto store = RecordStore::Open(PathOf(name), report);
        ASSERT_TRUE(store) << report.Error;
        RunRecord ended = SampleRun();
        ended.Summary.How = RunEnd::PresentationTime;
        ASSERT_TRUE(store->BeginRun(ended));
        // Starts one hour after the ended run, so the two have a definite order by start when they
        // are listed.
        RunRecord open = SampleRun(1797844530000 + 3600000);
        open.Summary.How = RunEnd::Open;
        ASSERT_TRUE(store->BeginRun(open));
    }

    QTemporaryDir dir;
};

TEST_F(Languages, TheFileIsTheSameInEitherLanguageAndReadsTheSameInTheOther)
{
    {
        const Speaking german("de", "de_DE");
        Write("de.sqlite");
    }
    {
        const Speaking english("en", "en_US");
        Write("en.sqlite");
    }
    // Compares the whole content, so even one translated word in any of the four tables fails the
    // test.
    const std::string written = Dump(PathOf("de.sqlite"));
    EXPECT_EQ(Dump(PathOf("en.sqlite")), written);
    // Codes, not words of either language.
    for (const char* code : {"|presentation_time|", "|speed|", "|background|", "|hit|", "|false_alarm|"})
        EXPECT_NE(written.find(code), std::string::npos) << code << " in\n" << written;
    // The search minds capitals: the code "hit" does not count as the word "Hit", nor
    // "presentation_time" as "Presentation". These words would show that a label had been stored
    // in place of its code.
    for (const char* word : {"Darbietungszeit", "Geschwindigkeit", "Treffer", "Presentation", "Speed|", "Hit"})
        EXPECT_EQ(written.find(word), std::string::npos) << word << " in\n" << written;

    // Each read in the other language: the same runs.
    const auto read = [&](const char* name) {
        StoreReport report;
        auto store = RecordStore::OpenReadOnly(PathOf(name), report);
        EXPECT_TRUE(store) << report.Error;
        std::vector<RunRecord> runs;
        if (store)
            for (const RunSummary& s : store->ListRuns())
                runs.push_back(*store->LoadRun(s.Id));
        return runs;
    };
    // Each file is read in the language it was not written in: the German file in English and the
    // English file in German.
    std::vector<RunRecord> inEnglish, inGerman;
    {
        const Speaking english("en", "en_US");
        inEnglish = read("de.sqlite");
    }
    {
        const Speaking german("de", "de_DE");
        inGerman = read("en.sqlite");
    }
    // Both sizes are asserted first, because the loop and the checks after it index into the two
    // lists.
    ASSERT_EQ(inEnglish.size(), 2u);
    ASSERT_EQ(inGerman.size(), 2u);
    for (size_t i = 0; i < inEnglish.size(); ++i)
        ExpectSameRun(inEnglish[i], inGerman[i]);
    // The list has the latest start first, so the open run, written second, comes before the ended
    // one.
    EXPECT_EQ(inEnglish[0].Summary.How, RunEnd::Open);
    EXPECT_EQ(inEnglish[1].Summary.How, RunEnd::PresentationTime);
    // The comparisons above would also pass if both readings were wrong in the same way, so one
    // run is held against its source as well. The lambda is called on the spot and builds the run
    // just as Write stored it.
    ExpectSameRun(inEnglish[1], [] {
        RunRecord r = SampleRun();
        r.Summary.How = RunEnd::PresentationTime;
        return r;
    }());
}

// Builds the file with raw SQL instead of the store, because the store writes today's codes and
// layout. The first two schema steps create the tables, and user_version = 2 matches them. Run 1
// has only known codes, run 2 has no end time, and run 3 has an unknown code in each place: its
// end, its change and its event.
TEST_F(Languages, AnEarlierFileReadsTheSameInEitherLanguageAndUnknownCodesLeaveItsRunsReadable)
{
    // As the program wrote a file of version 2, with a run it ended, one
    // that another program's end interrupted, and one edited by hand with
    // codes this program does not know.
    const std::string v2 = std::string(RecordSchema::Step(0)) + RecordSchema::Step(1) + R"sql(
INSERT INTO runs VALUES(1, 1797844530000, 3600, '2026-12-21T10:15:30+01:00', '2026-12-21',
  1797844625250, 3600, '2026-12-21T10:17:05+01:00', 95250, 'closed', 7, 3, 12, 55, 4, 1, 1, 2, 1, 0,
  'Hintergrund 8', 'Fische', 'a.json', '', 1, 3, 10, 1, 1, 1,
  'Ergebnis Alertness:' || char(13, 10, 13, 10) || 'Erreichte Position: 3 / 10', 401.0,
  5000, 16.5, 20.25, 33.5, 0, 0, 'OpenGL', 1920, 1080, NULL, NULL, 'ruhig', 'P-1');
INSERT INTO runs (id, start_ms, start_offset_s, start_text, start_date, duration_ms, how)
  VALUES(2, 1797848130000, 3600, '2026-12-21T11:15:30+01:00', '2026-12-21', 20000, 'interrupted');
INSERT INTO runs (id, start_ms, start_offset_s, start_text, start_date, duration_ms, how)
  VALUES(3, 1797851730000, 3600, '2026-12-21T12:15:30+01:00', '2026-12-21', 5000, 'abgebrochen');
INSERT INTO changes VALUES(1, 1200, 'speed', 13, ''), (1, 5300, 'background', 9, 'Hintergrund 9'),
  (3, 100, 'zoom', 2, '');
INSERT INTO alertness_events VALUES(1, 'hit', 1000, 1, 401), (1, 'miss', 4200, 2, -1),
  (1, 'false_alarm', 2500, 0, -1), (3, 'blink', 50, 1, -1);
PRAGMA application_id = 1397904948;
PRAGMA user_version = 2;
)sql";
    const std::string path = PathOf("Protokoll.sqlite");
    ASSERT_TRUE(RawSql(path, v2));
    std::vector<RunRecord> inGerman, inEnglish;
    // ASSERT macros only work in functions that return nothing, so the runs go out through a
    // reference. A failed assertion leaves just this lambda and not the test, which is why the
    // sizes are asserted again below.
    const auto read = [&](std::vector<RunRecord>& runs) {
        StoreReport report;
        auto store = RecordStore::Open(path, report);
        ASSERT_TRUE(store) << report.Error;
        // An old version and unknown codes must still count as a normal opening, not as a damaged
        // or foreign file that is moved aside or refused.
        EXPECT_EQ(report.What, StoreReport::Kind::Opened);
        // Loads by the ids from the SQL, so here index 0 is run 1, unlike a list with the latest
        // run first.
        for (int64_t id : {1, 2, 3}) {
            const std::optional<RunRecord> run = store->LoadRun(id);
            ASSERT_TRUE(run) << id;
            runs.push_back(*run);
        }
    };
    {
        const Speaking german("de", "de_DE");
        read(inGerman);
    }
    {
        const Speaking english("en", "en_US");
        read(inEnglish);
    }
    ASSERT_EQ(inGerman.size(), 3u);
    ASSERT_EQ(inEnglish.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSameRun(inEnglish[i], inGerman[i]);

    const RunRecord& closed = inEnglish[0];
    EXPECT_EQ(closed.Summary.How, RunEnd::Closed);
    EXPECT_EQ(closed.Summary.Settings.BackgroundName, "Hintergrund 8") << "the source text, translated where shown";
    // The SQL builds the line breaks with char(13, 10, 13, 10), which must come back as two CR LF.
    // The text stays German although this copy was read in English.
    EXPECT_EQ(closed.Summary.Alertness.Text, "Ergebnis Alertness:\r\n\r\nErreichte Position: 3 / 10");
    EXPECT_EQ(closed.Summary.Note, "ruhig");
    EXPECT_EQ(closed.Changes, (std::vector<RunChange>{{1200, ChangeKind::Speed, 13, ""},
                                                      {5300, ChangeKind::Background, 9, "Hintergrund 9"}}));
    // The events come back in the order of their rows and not by time: the miss at 4200 ms stands
    // before the false alarm at 2500 ms, as it was inserted.
    EXPECT_EQ(closed.AlertnessEvents, (std::vector<AlertnessEvent>{{AlertnessEventKind::Hit, 1000, 1, 401},
                                                                   {AlertnessEventKind::Miss, 4200, 2, -1},
                                                                   {AlertnessEventKind::FalseAlarm, 2500, 0, -1}}));
    EXPECT_EQ(inEnglish[1].Summary.How, RunEnd::Interrupted);
    const RunRecord& edited = inEnglish[2];
    // The unknown end "abgebrochen" is read as interrupted, and the run still loads.
    EXPECT_EQ(edited.Summary.How, RunEnd::Interrupted) << "an end it does not know";
    // The change with the unknown code "zoom" is kept and not dropped. Only its time is checked,
    // so the test does not fix which kind such a code is read as.
    ASSERT_EQ(edited.Changes.size(), 1u);
    EXPECT_EQ(edited.Changes[0].AtMs, 100);
    ASSERT_EQ(edited.AlertnessEvents.size(), 1u);
    // The unknown event code "blink" is read as an event without an answer.
    EXPECT_EQ(edited.AlertnessEvents[0].Kind, AlertnessEventKind::Unanswered);
}

// The runs file and the events file of `store` at `runsPath`, whole.
std::pair<QByteArray, QByteArray> Exported(RecordStore& store, const std::string& runsPath)
{
    int64_t runs = 0;
    std::string error;
    // An EXPECT, because this function returns a value and the fatal form would not compile. After
    // a failed export the bytes returned say nothing about the language.
    EXPECT_TRUE(RecordCsv::Export(store, runsPath, runs, error)) << error;
    return {FileBytes(QString::fromStdString(runsPath)),
            FileBytes(QString::fromStdString(RecordCsv::EventsCsvPath(runsPath)))};
}

QByteArray HeaderOf(const QByteArray& file)
{
    // Includes the byte order mark and stops before the first CR LF, so it relies on no column
    // name containing a line break.
    return file.left(file.indexOf("\r\n"));
}

QByteArray BodyOf(const QByteArray& file)
{
    // Starts with the CR LF that ends the header, so header and body together are the whole file.
    return file.mid(file.indexOf("\r\n"));
}

class CsvLanguages : public StoreInFolder {};

TEST_F(CsvLanguages, OnlyTheHeaderIsTranslated)
{
    // One run in one store is exported twice, so the language is all that can make the two results
    // differ.
    ASSERT_TRUE(store->BeginRun(SampleRun()));
    std::pair<QByteArray, QByteArray> german, english;
    {
        const Speaking speaking("de", "de_DE");
        german = Exported(*store, dir.filePath("de.csv").toStdString());
    }
    {
        const Speaking speaking("en", "en_US");
        english = Exported(*store, dir.filePath("en.csv").toStdString());
    }
    // Byte for byte, which also covers the decimal points and the German labels in the rows:
    // another program can read the export without knowing the language it was made in.
    EXPECT_EQ(BodyOf(english.first), BodyOf(german.first));
    EXPECT_EQ(BodyOf(english.second), BodyOf(german.second));
    // The machine's side: ISO moments, decimal points, German values.
    for (const char* value : {",2026-12-21T10:15:30+01:00,", ",95.250,Esc,", ",412.5,", "1.200 s Geschwindigkeit 13"})
        EXPECT_TRUE(BodyOf(english.first).contains(value)) << value << " in " << english.first.toStdString();
    EXPECT_TRUE(BodyOf(english.second).contains(",Treffer,1000,1,380"));

    // A hex escape in C++ takes in every hex digit that follows. It ends properly here because L
    // is none, nor is the R of the English header; a first column name beginning with A to F would
    // need the literal split after the mark.
    EXPECT_TRUE(HeaderOf(german.first).startsWith("\xEF\xBB\xBFLauf,Beginn,Ende,Dauer (s),Beendet durch,"));
    EXPECT_TRUE(HeaderOf(german.first).endsWith(",Notiz,Patientencode"));
    EXPECT_TRUE(HeaderOf(english.first).startsWith("\xEF\xBB\xBFRun,Start,End,Duration (s),Ended by,"))
        << HeaderOf(english.first).toStdString();
    EXPECT_TRUE(HeaderOf(english.first).endsWith(",Note,Patient code"));
    // The same number of commas means the same number of columns, as long as no column name
    // contains a comma itself. The split below relies on that too.
    EXPECT_EQ(HeaderOf(english.first).count(','), HeaderOf(german.first).count(','));
    EXPECT_EQ(HeaderOf(english.second), "\xEF\xBB\xBFRun,Start of run,Kind,Time (ms),Position,Reaction time (ms)");
    // No German column name left in English: each is one of the translations.
    const test::TranslationTexts texts = test::ReadTranslationTexts("en");
    // The byte order mark is cut off first, or the first name would not be found. A name left in
    // German would be missing from the English texts.
    for (const QByteArray& name : HeaderOf(english.first).mid(3).split(','))
        EXPECT_TRUE(texts.Translations.contains(QString::fromUtf8(name))) << name.toStdString();
}

TEST(StoreReportLanguages, EveryMessageInGermanAsItWasAndInEnglish)
{
    struct Case {
        StoreReport::Kind kind;
        const char* german;
        const char* english;
    };
    // The expected texts are written out in full, so a change of wording, line break or
    // punctuation in either language must be made here too.
    const Case cases[] = {
        {StoreReport::Kind::MovedAside,
         "Die Protokolldatei /p/r.sqlite war beschädigt (E).\r\nSie wurde umbenannt in /p/r.alt;\r\n"
         "ein neues Protokoll wurde begonnen.",
         "The record file /p/r.sqlite was damaged (E).\r\nIt was renamed to /p/r.alt;\r\na new record was started."},
        {StoreReport::Kind::CannotWrite,
         "Das Protokoll /p/r.sqlite kann nicht geschrieben werden (E).\r\n"
         "Die Darbietungen laufen, werden aber nicht protokolliert.",
         "The record /p/r.sqlite cannot be written (E).\r\nPresentations run but are not recorded."},
        {StoreReport::Kind::NewerVersion,
         "Die Protokolldatei /p/r.sqlite stammt von einer neueren Programmversion (E).\r\n"
         "Sie bleibt unverändert; die Darbietungen werden nicht protokolliert.",
         "The record file /p/r.sqlite comes from a newer version of the program (E).\r\n"
         "It is left unchanged; presentations are not recorded."},
        {StoreReport::Kind::WriteFailed,
         "Das Protokoll /p/r.sqlite konnte nicht weitergeschrieben werden (E).\r\n"
         "Die Darbietungen laufen weiter; das Schreiben wird wiederholt.",
         "The record /p/r.sqlite could not be written to (E).\r\nPresentations continue; writing will be retried."},
        {StoreReport::Kind::Foreign,
         "Die Datei /p/r.sqlite ist kein Sitzungsprotokoll dieses Programms (E).\r\n"
         "Sie bleibt unverändert; die Darbietungen werden nicht protokolliert.",
         "The file /p/r.sqlite is not a session record of this program (E).\r\n"
         "It is left unchanged; presentations are not recorded."},
        {StoreReport::Kind::Damaged, "Die Protokolldatei /p/r.sqlite ist beschädigt (E).\r\nSie bleibt unverändert.",
         "The record file /p/r.sqlite is damaged (E).\r\nIt is left unchanged."},
        {StoreReport::Kind::CannotRead, "Das Protokoll /p/r.sqlite kann nicht gelesen werden (E).",
         "The record /p/r.sqlite cannot be read (E)."},
        {StoreReport::Kind::LostAtEnd,
         "Beim Programmende konnte das Protokoll /p/r.sqlite nicht mehr geschrieben werden (E).\r\n"
         "Nicht gespeichert:\r\nLauf ab 2026-12-21T10:15:30+01:00, 95 s\r\n",
         "When the program ended, the record /p/r.sqlite could no longer be written (E).\r\n"
         "Not saved:\r\nRun from 2026-12-21T10:15:30+01:00, 95 s\r\n"},
        {StoreReport::Kind::Opened,
         "Beim letzten Programmende konnte das Protokoll nicht mehr geschrieben werden.\r\n"
         "Nicht gespeichert:\r\nLauf ab 2026-12-21T10:15:30+01:00, 95 s\r\n",
         "When the program last ended, the record could no longer be written.\r\n"
         "Not saved:\r\nRun from 2026-12-21T10:15:30+01:00, 95 s\r\n"},
    };
    for (const Case& c : cases) {
        StoreReport report;
        report.What = c.kind;
        report.Path = "/p/r.sqlite";
        report.MovedTo = "/p/r.alt";
        // The error appears in brackets as (E). The message for a normal opening has no place for
        // one, so it gets none.
        report.Error = c.kind == StoreReport::Kind::Opened ? "" : "E";
        // Only these two kinds list lost runs. The lines are handed over in German, yet the
        // English message is expected to say "Run from" in place of "Lauf ab", so they are
        // translated when shown.
        if (c.kind == StoreReport::Kind::LostAtEnd || c.kind == StoreReport::Kind::Opened)
            report.LostBefore = "Lauf ab 2026-12-21T10:15:30+01:00, 95 s\r\n";
        {
            // The block ends the German setting before the English one begins, so the two do not
            // overlap.
            const Speaking german("de", "de_DE");
            EXPECT_EQ(StoreReportMessage(report), c.german);
        }
        const Speaking english("en", "en_US");
        EXPECT_EQ(StoreReportMessage(report), c.english);
    }

    // A path with "%2" in it stays as it is.
    StoreReport odd;
    // Qt's arg() fills markers such as %1 and %2, and a chain of such calls would also fill those
    // in a text inserted earlier. With this path, a later value could land in the middle of the
    // file name, so both names must come out exactly as given. The error is left empty, and the
    // brackets around it are expected to vanish as well.
    odd.What = StoreReport::Kind::MovedAside;
    odd.Path = "/p/%2%3.sqlite";
    odd.MovedTo = "/p/%1";
    const Speaking english("en", "en_US");
    EXPECT_EQ(StoreReportMessage(odd),
              "The record file /p/%2%3.sqlite was damaged.\r\nIt was renamed to /p/%1;\r\na new record was started.");
}

}  // namespace
