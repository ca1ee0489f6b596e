#include "profiles/IFileStore.h"
#include "profiles/SequencePlayer.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace {

const QString kFolder = QStringLiteral("/prog/Profile");

// A file store that knows which paths exist and records every path it is
// asked about; it lists the profile folder as the test says and counts the
// listings; it reads and writes nothing.
class ListedFiles : public IFileStore {
public:
    bool FileExists(const QString& path) const override
    {
        asked.append(path);
        return existing.count(path) > 0;
    }
    QStringList FileNames(const QString& folder) const override
    {
        ++listings;
        return folder == kFolder ? listing : QStringList();
    }
    std::optional<QByteArray> ReadAll(const QString&, QString& error) override
    {
        error = QStringLiteral("not here");
        return std::nullopt;
    }
    bool WriteAll(const QString&, const QByteArray&, QString& error) override
    {
        error = QStringLiteral("not here");
        return false;
    }

    std::set<QString> existing;
    mutable QStringList asked;
    QStringList listing;  // the profile folder's names, in listing order
    mutable int listings = 0;
};

// A player over `names` (durations 10, 20, 30, ...) of which `present` exist.
class Player : public ::testing::Test {
protected:
    void Fill(const std::vector<std::string>& names, const std::vector<std::string>& present)
    {
        int32_t duration = 10;
        for (const std::string& name : names) {
            player.FPlaylist.push_back({name, duration});
            duration += 10;
        }
        for (const std::string& name : present)
            files.existing.insert(kFolder + "/" + QString::fromStdString(name));
    }

    // One step; returns the outcome and records the applied path.
    SequencePlayer::Outcome Next()
    {
        return player.PlayNextPlaylistItem(
            [this](const QString& path) {
                applied.append(path);
                return !unreadable.contains(path.mid(kFolder.size() + 1));
            },
            active, timer);
    }

    // An empty start: no entries, no files, nothing applied or listed yet.
    void Restart()
    {
        player.FPlaylist.clear();
        player.FPlaylistIndex = -1;
        files.existing.clear();
        files.listings = 0;
        applied.clear();
    }

    // The file names of the applied paths, in order.
    QStringList AppliedNames() const
    {
        QStringList names;
        for (const QString& path : applied)
            names.append(path.mid(kFolder.size() + 1));
        return names;
    }

    ListedFiles files;
    SequencePlayer player{files, kFolder};
    QStringList applied;
    QStringList unreadable;  // names whose profile cannot be read
    bool active = true;
    double timer = -0.04;  // a frame's overshoot below zero
};

TEST_F(Player, StepsThroughTheEntriesAndWrapsToTheFirst)
{
    Fill({"a.json", "b.json", "c.json"}, {"a.json", "b.json", "c.json"});
    std::vector<double> timers;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Next(), SequencePlayer::Outcome::Applied);
        timers.push_back(timer);
    }
    EXPECT_EQ(AppliedNames(), QStringList({"a.json", "b.json", "c.json", "a.json"}));
    EXPECT_EQ(applied[0], kFolder + "/a.json");
    EXPECT_EQ(timers, std::vector<double>({10, 20, 30, 10}));  // the time below zero is dropped
    EXPECT_EQ(player.FPlaylistIndex, 0);
    EXPECT_TRUE(active);
}

TEST_F(Player, MissingEntriesAreSkippedWithinOneStep)
{
    struct Case {
        const char* what;
        std::vector<std::string> present;
        int32_t startIndex;
        QStringList applied;
        int32_t index;
    };
    const std::vector<std::string> names = {"a.json", "b.json", "c.json"};
    const Case cases[] = {
        {"the middle one missing", {"a.json", "c.json"}, 0, {"c.json"}, 2},
        {"past the end to the first", {"a.json"}, 1, {"a.json"}, 0},
        // The only present entry is the one shown: after trying every other
        // entry once, it comes again.
        {"back to itself", {"a.json"}, 0, {"a.json"}, 0},
        {"from before the first", {"c.json"}, -1, {"c.json"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.FPlaylist.clear();
        files.existing.clear();
        applied.clear();
        Fill(names, c.present);
        player.FPlaylistIndex = c.startIndex;
        timer = -0.04;
        // Looking ahead finds what the step then applies, and moves nothing.
        const QString ahead = player.NextProfilePath();
        EXPECT_EQ(player.FPlaylistIndex, c.startIndex);
        EXPECT_EQ(Next(), SequencePlayer::Outcome::Applied);
        EXPECT_EQ(AppliedNames(), c.applied);
        EXPECT_EQ(QStringList({ahead}), applied);
        EXPECT_EQ(player.FPlaylistIndex, c.index);
        EXPECT_EQ(timer, 10.0 * (c.index + 1));
        EXPECT_TRUE(active);
    }
}

TEST_F(Player, AProfileThatCannotBeReadTakesNoTimeAndTheNextStepMovesOn)
{
    Fill({"a.json", "b.json", "c.json"}, {"a.json", "b.json", "c.json"});
    unreadable = {"b.json"};
    ASSERT_EQ(Next(), SequencePlayer::Outcome::Applied);
    EXPECT_EQ(Next(), SequencePlayer::Outcome::Unreadable);
    EXPECT_EQ(player.FPlaylistIndex, 1);
    EXPECT_EQ(timer, 0.0);
    EXPECT_TRUE(active);
    EXPECT_EQ(Next(), SequencePlayer::Outcome::Applied);
    EXPECT_EQ(AppliedNames(), QStringList({"a.json", "b.json", "c.json"}));
    EXPECT_EQ(timer, 30.0);
}

TEST_F(Player, NothingPresentOrNothingListedEndsPlayback)
{
    Fill({"a.json", "b.json", "c.json"}, {});
    EXPECT_EQ(Next(), SequencePlayer::Outcome::NoneFound);
    EXPECT_FALSE(active);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(timer, -0.04);
    // Each entry was tried exactly once.
    EXPECT_EQ(files.asked, QStringList({kFolder + "/a.json", kFolder + "/b.json", kFolder + "/c.json"}));
    EXPECT_TRUE(player.NextProfilePath().isEmpty());

    player.FPlaylist.clear();
    active = true;
    EXPECT_TRUE(player.NextProfilePath().isEmpty());
    EXPECT_EQ(Next(), SequencePlayer::Outcome::EmptyList);
    EXPECT_FALSE(active);
    EXPECT_TRUE(applied.isEmpty());
}

// A profile folder copied from a system that ignores letter case.
TEST_F(Player, ANameNotThereExactlyFindsTheFirstFileThatDiffersOnlyInCase)
{
    struct Case {
        const char* what;
        std::string name;
        QStringList folder;  // in listing order
        QString applied;     // empty: nothing found
        int listings;
    };
    const Case cases[] = {
        {"the exact name first", "Ruhig.json", {"RUHIG.json", "Ruhig.json"}, "Ruhig.json", 0},
        {"a case variant", "ruhig.JSON", {"a.json", "Ruhig.json"}, "Ruhig.json", 1},
        {"the first of several", "rUhIg.json", {"RUHIG.json", "Ruhig.json", "ruhig.json"}, "RUHIG.json", 1},
        {"letters beyond ASCII", "übung ä.json", {"ÜBUNG Ä.json"}, "ÜBUNG Ä.json", 1},
        {"only case counts", "Ruhig.json", {"Ruhig.json.bak", "Ruhig .json", "ruhig.txt"}, "", 1},
        {"never with a folder part", "../ruhig.json", {"Ruhig.json", "../Ruhig.json"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::vector<std::string> present;
        for (const QString& name : c.folder)
            present.push_back(name.toStdString());
        Fill({c.name}, present);
        files.listing = c.folder;
        const SequencePlayer::Outcome outcome = Next();
        if (c.applied.isEmpty()) {
            EXPECT_EQ(outcome, SequencePlayer::Outcome::NoneFound);
            EXPECT_TRUE(applied.isEmpty());
        } else {
            EXPECT_EQ(outcome, SequencePlayer::Outcome::Applied);
            EXPECT_EQ(applied, QStringList({kFolder + "/" + c.applied}));
        }
        EXPECT_EQ(files.listings, c.listings);
    }

    // One listing serves every entry of a step.
    Restart();
    Fill({"x.json", "y.json", "C.json"}, {"c.json"});
    files.listing = {"c.json"};
    EXPECT_EQ(Next(), SequencePlayer::Outcome::Applied);
    EXPECT_EQ(AppliedNames(), QStringList({"c.json"}));
    EXPECT_EQ(files.listings, 1);
}

TEST_F(Player, NamesWithAFolderPartAreNeverLookedUp)
{
    const std::vector<std::string> names = {"../a.json", "/etc/passwd", "sub/a.json", "..\\a.json", "C:a.json",
                                            "..", ".", "", "b.json"};
    Fill(names, {"b.json"});
    // Even were they to exist under the names they form.
    for (const std::string& name : names)
        files.existing.insert(kFolder + "/" + QString::fromStdString(name));
    ASSERT_EQ(Next(), SequencePlayer::Outcome::Applied);
    EXPECT_EQ(AppliedNames(), QStringList({"b.json"}));
    EXPECT_EQ(files.asked, QStringList({kFolder + "/b.json"}));
    EXPECT_EQ(files.listings, 0);
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_TRUE(player.ProfilePath(player.FPlaylist[i]).isEmpty()) << names[i];
    EXPECT_EQ(player.ProfilePath({"Übung ä.json", 5}), kFolder + QStringLiteral("/Übung ä.json"));
}

TEST_F(Player, TheDurationIsSetAfterTheProfileIsApplied)
{
    // The profile's application may take its time or touch the countdown;
    // the entry's duration is what counts from then on, and it survives the
    // application replacing the list.
    Fill({"a.json", "b.json"}, {"a.json", "b.json"});
    double timerDuringApply = 0;
    const auto outcome = player.PlayNextPlaylistItem(
        [&](const QString&) {
            timerDuringApply = timer;
            timer = 99;
            player.FPlaylist.assign(1, {"x.json", 1});
            return true;
        },
        active, timer);
    EXPECT_EQ(outcome, SequencePlayer::Outcome::Applied);
    EXPECT_EQ(timerDuringApply, -0.04);
    EXPECT_EQ(timer, 10.0);
}

// A box that runs an event loop while an entry is applied may let a frame
// make the next step inside it: that step's entry and countdown stand, the
// outer step reports an unreadable entry no more and zeroes nothing.
TEST_F(Player, AStepMadeWhileAnEntryIsAppliedStands)
{
    Fill({"a.json", "b.json"}, {"a.json", "b.json"});
    unreadable = {"a.json"};
    SequencePlayer::Outcome inner{};
    bool nested = false;
    const auto outcome = player.PlayNextPlaylistItem(
        [&](const QString& path) {
            if (!nested) {
                nested = true;
                inner = Next();
            }
            return !path.endsWith("a.json");
        },
        active, timer);
    EXPECT_EQ(inner, SequencePlayer::Outcome::Applied);
    EXPECT_EQ(outcome, SequencePlayer::Outcome::Overtaken);
    EXPECT_EQ(player.FPlaylistIndex, 1);
    EXPECT_EQ(timer, 20.0);
    EXPECT_TRUE(active);
    // The next step comes back to the first entry, which a round later ends
    // nothing either: b was applied in between.
    EXPECT_EQ(Next(), SequencePlayer::Outcome::Unreadable);
    EXPECT_EQ(Next(), SequencePlayer::Outcome::Applied);
}

}  // namespace
