/*
 * Checks two helpers that need no form: one makes sure the profile folder exists, the other words
 * the alertness result. The folder tests work in a temporary directory that goes away with the
 * test, and look at the returned flag, the disk and the error text.
 */
#include "alertness/AlertnessReport.h"
#include "profiles/ProfileFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(ProfileFolder, IsCreatedWithMissingParentsAndKeepsWhatItHolds)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.path() + "/not/yet/there/Profile";
    QString error;
    ASSERT_TRUE(ProfileFolder::Ensure(path, error)) << error.toStdString();
    EXPECT_TRUE(QDir(path).exists());
    // A second start finds it and keeps what is in it.
    QFile keep(path + "/a.json");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    EXPECT_TRUE(ProfileFolder::Ensure(path, error));
    EXPECT_TRUE(QFile::exists(path + "/a.json"));
}

TEST(ProfileFolder, ThatCannotBeMadeSaysWhichAndWhy)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A file where a parent folder would have to be: refused even for root.
    QFile blocker(tmp.path() + "/Daten");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = tmp.path() + "/Daten/siravel4/Profile";
    QString error;
    EXPECT_FALSE(ProfileFolder::Ensure(path, error));
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    // The prefix is the path plus two characters, so anything longer means that a reason follows
    // it.
    EXPECT_GT(error.size(), path.size() + 2);
}

TEST(AlertnessReport, ReachedPositionCountsFromOne)
{
    // CurrentStep counts from 0: the last of ten steps is 9 and is reported as 10. Zero hits still
    // get their line.
    TAlertnessState s;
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
