#include "folders/DataFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Sets an environment variable (or unsets it, for a null value) for as long
// as it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_saved(qgetenv(name))
    {
        Set(value);
    }
    ~ScopedEnv() { Set(m_saved); }

private:
    void Set(const QByteArray& value) const
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value);
    }
    const char* m_name;
    QByteArray m_saved;
};

// A temporary tree in which a test lays out a program's folders.
class Tree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& relative) const { return dir.path() + "/" + relative; }

    // Writes `bytes` as the file `relative` of the tree, making its folders.
    void Write(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString path = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(Tree, AGrafikFolderBesideTheProgramMakesItPortable)
{
    ASSERT_TRUE(QDir().mkpath(Path("stick/Grafik")));
    Write("stick/Sound/right.mp3");
    const DataFolders f = DataFolders::ForProgram(Path("stick/"));
    EXPECT_EQ(f.Kind(), DataFolders::Layout::Portable);
    EXPECT_EQ(f.ReadFolders(), QStringList{Path("stick")});
    EXPECT_EQ(f.WriteFolder(), Path("stick"));
    EXPECT_EQ(f.ProfileFolder(), Path("stick/Profile"));
    EXPECT_EQ(f.RecordFile(), Path("stick/Protokoll.sqlite"));
    EXPECT_EQ(f.Sound("right.mp3"), Path("stick/Sound/right.mp3"));
    EXPECT_TRUE(f.Summary().startsWith("folders: portable;")) << f.Summary().toStdString();
    EXPECT_TRUE(f.Summary().contains("profiles " + Path("stick/Profile"))) << f.Summary().toStdString();
}

TEST_F(Tree, WithoutGrafikTheProgramIsInstalledAndReadsTheUsersFolderFirst)
{
    // A file named Grafik is not the picture folder.
    Write("usr/bin/Grafik");
    Write("usr/share/siravel4/Grafik/hgr01.jpg", "installed 1");
    Write("usr/share/siravel4/Grafik/hgr05.jpg", "installed 5");
    Write("usr/share/siravel4/Sound/right.mp3");
    Write("home/.local/share/siravel4/Grafik/hgr05.jpg", "own 5");
    Write("home/.local/share/siravel4/Grafik/hgr06.jpg", "own 6");
    // A folder where a file is looked for does not count as the file.
    ASSERT_TRUE(QDir().mkpath(Path("home/.local/share/siravel4/Grafik/hgr01.jpg")));

    const DataFolders f = [&] {
        const ScopedEnv home("HOME", QFile::encodeName(Path("home")));
        const ScopedEnv data("XDG_DATA_HOME", QByteArray());
        return DataFolders::ForProgram(Path("usr/bin"));
    }();

    EXPECT_EQ(f.Kind(), DataFolders::Layout::Installed);
    const QString user = Path("home/.local/share/siravel4");
    const QString shared = Path("usr/share/siravel4");
    EXPECT_EQ(f.ReadFolders(), (QStringList{user, shared}));
    EXPECT_EQ(f.WriteFolder(), user);
    EXPECT_EQ(f.ProfileFolder(), user + "/Profile");
    EXPECT_EQ(f.RecordFile(), user + "/Protokoll.sqlite");

    struct Case {
        const char* relative;
        QString found;
    };
    const Case cases[] = {
        {"Grafik/hgr05.jpg", user + "/Grafik/hgr05.jpg"},      // the user's file replaces the installed one
        {"Grafik/hgr06.jpg", user + "/Grafik/hgr06.jpg"},      // a file only the user has
        {"Grafik/hgr01.jpg", shared + "/Grafik/hgr01.jpg"},    // a folder of that name is passed over
        {"Grafik/hgr02.jpg", QString()},                       // nowhere
        {"Sound/right.mp3", shared + "/Sound/right.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Find(c.relative), c.found) << c.relative;
    EXPECT_EQ(f.Sound("right.mp3"), shared + "/Sound/right.mp3");
    EXPECT_TRUE(f.Summary().startsWith("folders: installed;")) << f.Summary().toStdString();
    EXPECT_TRUE(f.Summary().contains(user + ", then " + shared)) << f.Summary().toStdString();
    EXPECT_TRUE(f.Summary().contains("profiles " + user + "/Profile")) << f.Summary().toStdString();
}

// An absolute XDG_DATA_HOME names the user's folder; a relative one (or an
// empty one) is no folder at all and the default below HOME is used, wherever
// the program was started from.
TEST_F(Tree, XdgDataHomeNamesTheUsersFolderOnlyWhenAbsolute)
{
    ASSERT_TRUE(QDir().mkpath(Path("work/data")));
    const QString fallback = Path("home/.local/share/siravel4");
    struct Case {
        QByteArray dataHome;  // null: unset
        QString user;
    };
    const Case cases[] = {
        {QFile::encodeName(Path("data")), Path("data/siravel4")},
        {QFile::encodeName(Path("data/")), Path("data/siravel4")},
        {QByteArray(), fallback},
        {"", fallback},
        {"data", fallback},
        {"./data", fallback},
        {"../work/data", fallback},
        {"~/data", fallback},
    };
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("work")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.isNull() ? "unset" : c.dataHome.constData());
        const ScopedEnv home("HOME", QFile::encodeName(Path("home")));
        const ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const DataFolders f = DataFolders::ForProgram(Path("opt/siravel4/bin"));
        EXPECT_EQ(f.WriteFolder().toStdString(), c.user.toStdString());
        EXPECT_EQ(f.ReadFolders().value(0).toStdString(), c.user.toStdString());
        // Relative to the program, wherever the tree was put.
        EXPECT_EQ(f.ReadFolders().value(1), Path("opt/siravel4/share/siravel4"));
    }
    QDir::setCurrent(workingFolder);
}

TEST_F(Tree, AUserFolderThatDoesNotExistLeavesTheInstalledFiles)
{
    Write("share/Grafik/Hummel/1.png");
    const DataFolders f = DataFolders::Installed(Path("nobody/siravel4"), Path("share"));
    EXPECT_EQ(f.Find("Grafik/Hummel/1.png"), Path("share/Grafik/Hummel/1.png"));
    EXPECT_FALSE(QFileInfo::exists(Path("nobody"))) << "looking made a folder";
}

}  // namespace
