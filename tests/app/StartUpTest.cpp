/*
 * Checks that the profile folder is created on disk, under a temporary directory, and that the
 * alertness result text is built correctly from a filled-in state.
 */
#include "alertness/AlertnessReport.h"
#include "profiles/ProfileFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(ProfileFolder, IsCreatedBesideTheProgramWithMissingParents)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The trailing slash is needed, since the expected path is this text with "Profile" joined
    // straight on.
    const QString program = tmp.path() + "/not/yet/there/";
    const QString path = ProfileFolder::Ensure(program);
    EXPECT_EQ(path, program + "Profile");
    EXPECT_TRUE(QDir(path).exists());
    // A second start finds it and keeps what is in it.
    QFile keep(path + "/a.json");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ProfileFolder::Ensure(program);
    EXPECT_TRUE(QFile::exists(path + "/a.json"));
}

TEST(AlertnessReport, ReachedPositionCountsFromOne)
{
    TAlertnessState s;
    // The step is zero-based: 9 of 10 is the last one and reads "10 / 10".
    s.CurrentStep = 9;
    s.MaxSteps = 10;
    s.TotalHits = 0;
    s.TotalMisses = 12;
    s.TotalFalseAlarms = 103;
    EXPECT_EQ(AlertnessResultMessage(s), "Ergebnis Alertness:\r\n\r\nErreichte Position: 10 / 10\r\n"
                                         "---------------------\r\nReaktionen: 0\r\nAusgelassen: 12\r\n"
                                         "Fehlreaktionen: 103");
}

}  // namespace
