/*
 * Gives the record tests a fully filled sample run, a comparison of two runs field by field, and
 * helpers that reach the database file past the store, by SQL or as raw bytes. A test usually
 * saves the sample through the store, loads it again and compares, or uses the raw helpers to put
 * a file into a state the store then has to deal with. The functions are inline so that several
 * test sources can include them.
 */
#pragma once

#include "record/RecordStore.h"
#include "record/RunRecord.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

// A run with every field set to something of its own, names as awkward as
// an operator may give them.
inline RunRecord SampleRun(int64_t startUnixMs = 1797844530000, const std::string& profile = "Profil, \"A\"; ö.json")
{
    RunRecord r;
    RunSummary& s = r.Summary;
    s.Start = {startUnixMs, 3600};
    // Start, end and duration agree: with the default start the run goes from 10:15:30 to 10:17:05
    // local time, 95250 ms later, at an offset of 3600 s.
    s.End = {startUnixMs + 95250, 3600};
    s.DurationMs = 95250;
    s.How = RunEnd::Esc;
    ProfileSettings& p = s.Settings.Profile;
    p.background_index = 7;
    p.sprite_index = 3;
    p.speed = 12;
    p.count = 55;
    p.showtime = 4;
    p.direction_index = 1;
    p.variance_index = 1;
    p.alertness_index = 2;
    p.verfolger = true;
    p.show_timer = false;
    s.Settings.BackgroundName = "Wald; Süd";
    s.Settings.SpriteKindName = "Schmetterlinge";
    s.Settings.ProfileFile = "/home/a/Profile/" + profile;
    s.Settings.SequenceFile = "/home/a/Profile/Montag\nfrüh.seq";
    s.Alertness = {2, 4, 10, 5, 2, 1, "Ergebnis Alertness:\r\n\r\nErreichte Position: 4 / 10", };
    s.MedianReactionMs = 412.5;
    s.Frames = {5400, 16.66, 17.5, 120.25, 3, 1, "Raster", 1920, 1080};
    // The store does not take the note from a run it is handed, so a test expects it back empty
    // until SetNote is called.
    s.Note = "unruhig, \"müde\"";
    s.PatientCode = "P-17;b";
    r.Changes = {{1200, ChangeKind::Speed, 13, ""}, {5300, ChangeKind::Background, 8, "Meer, \"blau\""},
                 {9000, ChangeKind::Verfolger, 0, ""}};
    r.SequenceEntries = {{0, "a.json", 30}, {30010, "b, c.json", 45}};
    // A reaction time belongs to the hit alone; the other three kinds carry -1.
    r.AlertnessEvents = {{AlertnessEventKind::Hit, 1000, 1, 380},
                         {AlertnessEventKind::FalseAlarm, 2500, 0, -1},
                         {AlertnessEventKind::Miss, 4200, 2, -1},
                         {AlertnessEventKind::Unanswered, 9100, 2, -1}};
    return r;
}

// The record's values of two runs are the same (their numbers and the
// texts set in the record window aside).
inline void ExpectSameRun(const RunRecord& got, const RunRecord& want)
{
    const RunSummary& g = got.Summary;
    const RunSummary& w = want.Summary;
    EXPECT_EQ(g.Start, w.Start);
    EXPECT_EQ(g.End, w.End);
    EXPECT_EQ(g.DurationMs, w.DurationMs);
    EXPECT_EQ(g.How, w.How);
    const ProfileSettings& gp = g.Settings.Profile;
    const ProfileSettings& wp = w.Settings.Profile;
    EXPECT_EQ(ProfileFormat::Write(gp), ProfileFormat::Write(wp));
    EXPECT_EQ(g.Settings.BackgroundName, w.Settings.BackgroundName);
    EXPECT_EQ(g.Settings.SpriteKindName, w.Settings.SpriteKindName);
    EXPECT_EQ(g.Settings.ProfileFile, w.Settings.ProfileFile);
    EXPECT_EQ(g.Settings.SequenceFile, w.Settings.SequenceFile);
    EXPECT_EQ(g.Alertness, w.Alertness);
    EXPECT_EQ(g.MedianReactionMs, w.MedianReactionMs);
    EXPECT_EQ(g.Frames, w.Frames);
    EXPECT_EQ(got.Changes, want.Changes);
    EXPECT_EQ(got.SequenceEntries, want.SequenceEntries);
    EXPECT_EQ(got.AlertnessEvents, want.AlertnessEvents);
}

// Runs `sql` on the database file at `path` outside the store; false on failure.
inline bool RawSql(const std::string& path, const std::string& sql, std::string* firstValue = nullptr)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    // Called for every result row, so the last row's first column is what remains; without any row
    // the string keeps its old value.
    auto take = [](void* out, int n, char** values, char**) {
        if (out && n > 0)
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
        return 0;
    };
    ok = ok && sqlite3_exec(db, sql.c_str(), take, firstValue, nullptr) == SQLITE_OK;
    // Closed even after a failed open, since SQLite usually hands out a handle then too, and
    // closing null does nothing.
    sqlite3_close(db);
    return ok;
}

inline QByteArray FileBytes(const QString& path)
{
    // The marker keeps a file that cannot be opened apart from an empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes `bytes` to `path` as another program would (failing the test when it cannot).
inline void PutFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed assertion leaves this helper but not the calling test, which goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A store on "Protokoll.sqlite" of a fresh folder.
class StoreInFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StoreReport report;
        store = RecordStore::Open(dir.filePath("Protokoll.sqlite").toStdString(), report);
        ASSERT_TRUE(store);
    }
    QTemporaryDir dir;
    // Declared after dir, so the store closes its file before the folder is removed.
    std::unique_ptr<RecordStore> store;
};
