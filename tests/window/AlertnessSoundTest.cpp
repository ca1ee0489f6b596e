// The window's own sound cues, heard through SDL's disk driver (see
// DiskAudio.h): the alertness task's answers play the cues of the window's
// folders, told apart by their level.

#include "FormFixture.h"

#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "support/DiskAudio.h"

#include <chrono>
#include <cstdlib>

using namespace disk_audio;

namespace {

class AlertnessSound : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        seams.Sound = nullptr;  // the window makes its own audio worker
        WriteFile("Sound/welldone.mp3", LoudCue(0.5));
        WriteFile("Sound/error.mp3", SoftCue(0.5));
        UseDiskOutput(outFile);
    }

    void TearDown() override
    {
        form.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // what the other window tests expect
    }

    const QString outFile = dir.path() + QStringLiteral("/out.raw");
    DiskOutput out{outFile};
};

// The cues the build makes beside the test program are both loud (or not
// there at all): a soft false alarm tells that the cue came from the
// window's folders.
TEST_F(AlertnessSound, FalseAlarmAndHitPlayTheirCuesFromTheWindowsFolders)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.btnStartStopClick();
    const TAlertnessState& a = f.Engine().AlertnessVars;

    SendKey(&f, Qt::Key_Space);  // no figure yet
    ASSERT_EQ(a.TotalFalseAlarms, 1);
    const size_t error = out.WaitForLevel(0, SoftFloor);
    ASSERT_NE(error, NotFound) << "the false alarm's cue was not heard";
    ASSERT_TRUE(out.WaitForFrames(error + Rate * 7 / 10));  // its cue is over
    EXPECT_LT(out.Peak(0, error + Rate * 7 / 10), LoudFloor) << "the false alarm played another cue";

    const size_t beforeHit = out.Frames();
    RunFor(f, 1000);  // the first figure comes 1 s after the start
    ASSERT_TRUE(a.IsVisible);
    SendKey(&f, Qt::Key_Space);
    ASSERT_EQ(a.TotalHits, 1);
    EXPECT_NE(out.WaitForLevel(beforeHit, LoudFloor), NotFound) << "the hit's cue was not heard";
}

// The audio device is opened only for a run with the alertness task: the
// panel at rest, even with the task chosen, and a run without it leave it
// closed (no audio thread wakes the program up).
TEST_F(AlertnessSound, TheDeviceOpensOnlyForARunWithTheTask)
{
    using namespace std::chrono_literals;
    TForm1& f = Make();
    f.show();
    QCoreApplication::processEvents();
    const auto opens = [&] { return PollUntil([&] { return out.Exists(); }, 300ms); };
    EXPECT_FALSE(opens()) << "the device opened with the panel at rest";

    f.btnStartStopClick();  // the task is off
    RunFor(f, 1000);
    EXPECT_FALSE(opens()) << "the device opened for a run without the task";
    f.btnStartStopClick();

    f.RadioGroupAlertness->SetItemIndex(1);
    EXPECT_FALSE(opens()) << "the device opened when the task was chosen";
    f.btnStartStopClick();
    ASSERT_TRUE(PollUntil([&] { return out.Frames() > 0; })) << "the device was not opened for the run";
    EXPECT_LE(out.Peak(0, out.Frames()), SilenceCeiling) << "a sound before any reaction";
}

}  // namespace
