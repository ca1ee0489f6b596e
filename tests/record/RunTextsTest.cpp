#include "RecordSamples.h"

#include "record/RecordStore.h"
#include "record/RunCollector.h"

#include <gtest/gtest.h>


// The texts the program gives a run of its own: the patient code for new
// runs and the note typed while the run goes on, beside those the record
// window edits.

namespace {

// A fresh store of its own for each case.
class RunTexts : public StoreInFolder {};

TEST_F(RunTexts, TheCodeIsStampedAtTheStartAndTheRunsNoteFollowsItsSnapshots)
{
    RunCollector c;
    c.Begin({}, {1767261600000, 3600}, 0);
    c.SetPatientCode("P-17");
    RunRecord first = c.Snapshot(RunEnd::Open, {1767261600000, 3600}, 10, {});
    const auto id = store->BeginRun(first);
    ASSERT_TRUE(id) << store->LastError();
    EXPECT_EQ(store->LoadRun(*id)->Summary.PatientCode, "P-17");
    EXPECT_EQ(store->LoadRun(*id)->Summary.Note, "");

    // Typed during the run: the next snapshot carries it.
    c.SetNote("müde nach 5 min");
    ASSERT_TRUE(store->SaveRun(*id, c.Snapshot(RunEnd::Open, {1767261610000, 3600}, 10000, {})));
    EXPECT_EQ(store->LoadRun(*id)->Summary.Note, "müde nach 5 min");
    EXPECT_EQ(store->LoadRun(*id)->Summary.PatientCode, "P-17");

    // The record window's code stays: only the first row is stamped.
    ASSERT_TRUE(store->SetPatientCode(*id, "P-18"));
    ASSERT_TRUE(store->SaveRun(*id, c.End(RunEnd::Esc, {1767261620000, 3600}, 20000, {})));
    EXPECT_EQ(store->LoadRun(*id)->Summary.PatientCode, "P-18");

    // A run with no code and no note of its own leaves the row's texts alone.
    c.Begin({}, {1767261700000, 3600}, 0);
    c.SetPatientCode("");
    const auto plain = store->BeginRun(c.Snapshot(RunEnd::Open, {1767261700000, 3600}, 0, {}));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(store->SetNote(*plain, "vom Protokoll"));
    ASSERT_TRUE(store->SaveRun(*plain, c.End(RunEnd::Esc, {1767261710000, 3600}, 10000, {})));
    EXPECT_EQ(store->LoadRun(*plain)->Summary.Note, "vom Protokoll");
    EXPECT_EQ(store->LoadRun(*plain)->Summary.PatientCode, "");
}

TEST_F(RunTexts, TheFilterTakesTheCodeExactly)
{
    std::vector<int64_t> ids;
    for (const char* code : {"P-17", "P-170", "", "p-17", "P-17"}) {
        RunRecord r = SampleRun();
        r.NewPatientCode = code;
        if (!*code)
            r.NewPatientCode.reset();
        const auto id = store->BeginRun(r);
        ASSERT_TRUE(id);
        ids.push_back(*id);
    }
    const std::pair<const char*, std::vector<int64_t>> cases[] = {
        {"P-17", {ids[4], ids[0]}}, {"P-170", {ids[1]}}, {"p-17", {ids[3]}}, {"P-1", {}}, {"", {ids.rbegin(), ids.rend()}}};
    for (const auto& [code, want] : cases) {
        RunFilter f;
        f.PatientCode = code;
        std::vector<int64_t> got;
        for (const RunSummary& s : store->ListRuns(f))
            got.push_back(s.Id);
        EXPECT_EQ(got, want) << "'" << code << "'";
    }
}

}  // namespace
