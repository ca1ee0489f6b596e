// Files from elsewhere that the window must not trust: profiles and
// sequences far larger than any real one, and a background of the user's
// that does not decode.

#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "support/CraftedPictures.h"

#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"
#include "profiles/ProfileFormat.h"
#include "profiles/SequenceFormat.h"
#include "profiles/SequencePlayer.h"

#include <QPushButton>
#include <QSlider>

#include <gmock/gmock.h>

namespace {

// `json` padded with blanks after its end to exactly `size` bytes.
QByteArray paddedTo(QByteArray json, qint64 size)
{
    json.append(QByteArray(size - json.size(), ' '));
    return json;
}

using Caps = Form;
using Pictures = Form;

// A profile or a sequence file of exactly its cap loads; one byte more is
// refused with the error box of a file that cannot be read, naming the file,
// and changes nothing.
TEST_F(Caps, AProfileOrSequenceAboveItsCapIsRefusedAsUnreadable)
{
    TForm1& f = Make();
    WriteFile("Profile/p7.json", "{\"speed\":7}");
    const QByteArray sequence = R"({"playlist":[{"file":"p7.json","duration":20}]})";
    struct Case {
        qint64 size;
        bool loads;
    };
    for (const Case c : {Case{ProfileFormat::MaxFileBytes, true}, Case{ProfileFormat::MaxFileBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        f.TrackBarSpeed->setValue(5);
        dialogs.messages.clear();
        dialogs.openAnswer = WriteFile("Profile/gross.json", paddedTo("{\"speed\":12}", c.size));
        f.btnLoadProfile->click();
        if (c.loads) {
            EXPECT_EQ(f.TrackBarSpeed->value(), 12);
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            EXPECT_EQ(f.TrackBarSpeed->value(), 5);
            EXPECT_EQ(dialogs.messages, QStringList({*dialogs.openAnswer + ": Datei zu groß (über 256 KiB)"}));
            EXPECT_EQ(dialogs.errors, dialogs.messages);
        }
    }
    for (const Case c : {Case{SequenceFormat::MaxFileBytes, true}, Case{SequenceFormat::MaxFileBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        dialogs.messages.clear();
        dialogs.errors.clear();
        const QString path = WriteFile("Profile/gross.seq", paddedTo(sequence, c.size));
        f.Profiles().LoadPlaylistFromJSON(path);
        if (c.loads) {
            EXPECT_EQ(f.Profiles().Playlist().FPlaylist.size(), 1u);
            EXPECT_TRUE(f.Engine().FPlaylistActive);
            EXPECT_EQ(f.TrackBarSpeed->value(), 7);
            EXPECT_TRUE(dialogs.errors.isEmpty());
            f.btnStartStop->click();  // ends the run and the playback
        } else {
            EXPECT_TRUE(f.Profiles().Playlist().FPlaylist.empty());
            EXPECT_FALSE(f.Engine().FPlaylistActive);
            EXPECT_EQ(dialogs.messages, QStringList({path + ": Datei zu groß (über 1024 KiB)"}));
            EXPECT_EQ(dialogs.errors, dialogs.messages);
        }
    }
}

// Installed: the user's picture for background 1 is empty. The window offers
// "Hintergrund 1", shows the installed picture in its preview, and the one
// line on stderr names the user's file.
TEST_F(Pictures, AUsersBackgroundThatDoesNotDecodeGivesWayToTheInstalledOne)
{
    QTemporaryDir user;
    QTemporaryDir shared;
    ASSERT_TRUE(user.isValid() && shared.isValid());
    QDir().mkpath(user.filePath("Grafik"));
    QDir().mkpath(shared.filePath("Grafik"));
    QFile(user.filePath("Grafik/hgr01.jpg")).open(QIODevice::WriteOnly);  // 0 bytes
    QFile installed(shared.filePath("Grafik/hgr01.jpg"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write(CraftedPictures::Encoded(CraftedPictures::Solid(64, 36, qRgb(255, 0, 0)), "JPEG"));
    installed.close();
    seams.Folders = DataFolders::Installed(user.path(), shared.path());

    testing::internal::CaptureStderr();
    TForm1& f = Make();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.ComboBackground->itemText(0), "Hintergrund 1");
    EXPECT_EQ(f.ImagePreview->PictureRect(), QRect(120, 90, 64, 36));
    const QImage& shown = f.ImagePreview->Picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)), 200);
    EXPECT_THAT(said, testing::HasSubstr("Siravel 4: picture " + user.filePath("Grafik/hgr01.jpg").toStdString() +
                                         " cannot be read; " + installed.fileName().toStdString() +
                                         " is used instead\n"));
}

}  // namespace
