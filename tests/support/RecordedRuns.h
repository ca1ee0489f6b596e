#pragma once

#include "record/RecordStore.h"
#include "record/RunRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs as an operator's days leave them, for the record window's tests and
// benchmark: three profiles in turn, the alertness task on in two runs of
// three, a few changes and events each. Run `i` starts `i` hours after
// `firstUnixMs` (local time UTC+01:00). `events` above 3 gives every run
// that many alertness events, a figure every 4 s (the benchmarks' full
// runs; those without the task too, so that every run carries the load).
namespace RecordedRuns {

inline const std::vector<std::string> kProfiles = {"/home/t/Profile/Montag.json", "/home/t/Profile/Kinder.json",
                                                   "/home/t/Profile/Abend.json"};

inline RunRecord Make(int i, int64_t firstUnixMs = 1767261600000, int events = 3)  // 2026-01-01 11:00 +01:00
{
    RunRecord r;
    RunSummary& s = r.Summary;
    s.Start = {firstUnixMs + int64_t(i) * 3600 * 1000, 3600};
    s.DurationMs = 60000 + int64_t(i % 17) * 15000;
    s.End = {s.Start.UnixMs + s.DurationMs, 3600};
    s.How = i % 5 == 4 ? RunEnd::PresentationTime : RunEnd::Esc;
    ProfileSettings& p = s.Settings.Profile;
    p.sprite_index = i % 14;
    p.speed = 1 + i % 20;
    p.count = 10 + i % 90;
    p.direction_index = i % 2;
    p.alertness_index = i % 3 == 2 ? 0 : 1 + i % 3;
    s.Settings.BackgroundName = "Hintergrund " + std::to_string(i % 72);
    s.Settings.SpriteKindName = i % 2 ? "Schmetterlinge" : "Fische";
    s.Settings.ProfileFile = kProfiles[size_t(i) % kProfiles.size()];
    if (p.alertness_index > 0) {
        s.Alertness.Mode = p.alertness_index;
        s.Alertness.Position = 1 + (i * 7) % 10;
        s.Alertness.Hits = 3 + i % 9;
        s.Alertness.Misses = i % 4;
        s.Alertness.FalseAlarms = i % 3;
        s.Alertness.Text = "Erreichte Position: " + std::to_string(s.Alertness.Position) + " / 10";
        r.AlertnessEvents = {{AlertnessEventKind::Hit, 4000, 1, 350 + (i * 37) % 400},
                             {AlertnessEventKind::FalseAlarm, 6500, 0, -1},
                             {AlertnessEventKind::Miss, 9000, 2, -1}};
        s.MedianReactionMs = MedianReactionMs(r.AlertnessEvents);
    }
    for (int k = int(r.AlertnessEvents.size()); events > 3 && k < events; ++k)
        r.AlertnessEvents.push_back({k % 7 == 6 ? AlertnessEventKind::Miss : AlertnessEventKind::Hit,
                                     12000 + int64_t(k) * 4000, 1 + k % 10, k % 7 == 6 ? -1 : 300 + (i + k) % 250});
    r.Changes = {{2000, ChangeKind::Speed, p.speed + 1, ""}, {7000, ChangeKind::Background, 5, "Wald"}};
    s.Frames = {3600, 16.67, 18.2, 40.5, 0, 0, "Raster", 1920, 1080};
    return r;
}

// Writes runs 0 .. count - 1 into `store`, each in its own transaction as
// the writer does; false when one failed.
inline bool Fill(RecordStore& store, int count, int64_t firstUnixMs = 1767261600000, int events = 3)
{
    for (int i = 0; i < count; ++i)
        if (!store.BeginRun(Make(i, firstUnixMs, events)))
            return false;
    return true;
}

}  // namespace RecordedRuns
