// The window shown while its frame pictures are still being decoded: the
// sprite preview has its picture, and a run, or the end of the decoding,
// puts every list into the engine.

#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "assets/SettingsPreview.h"

#include <QElapsedTimer>
#include <QPushButton>

namespace {

class FramesInTheBackground : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        // Bumblebees from file 2 on; a second kind, and many files besides.
        for (int n = 2; n <= 6; ++n)
            WritePicture(QStringLiteral("Grafik/Hummel/%1.png").arg(n), 40 + n, 30);
        for (int n = 1; n <= 6; ++n)
            WritePicture(QStringLiteral("Grafik/Fisch/%1.png").arg(n), 50, 20 + n);
        for (int n = 1; n <= 176; n += 3)
            WritePicture(QStringLiteral("Grafik/Sphere/%1.png").arg(n), 16, 16);
    }
};

TEST_F(FramesInTheBackground, PreviewHasItsPictureBeforeTheRestIsDecoded)
{
    seams.FrameThreads = 1;  // the window's own thread only: nothing decoded unasked
    TForm1& f = Make();
    ASSERT_TRUE(f.FramesLoading());
    EXPECT_EQ(f.spritepreview->Picture().size(), QSize(42, 30)) << "file 2 is the first bumblebee";

    // Another kind chosen meanwhile: its first picture, still without the rest.
    SendKey(f.ComboSprite, Qt::Key_Down);  // the user picks "Fisch"
    ASSERT_EQ(f.ComboSprite->currentIndex(), 1);
    EXPECT_TRUE(f.FramesLoading());
    EXPECT_EQ(f.spritepreview->Picture().size(), QSize(50, 21));

    // What was shown is what the finished lists hold.
    const QImage shown = f.spritepreview->Picture();
    EXPECT_EQ(shown, SettingsPreview::BoxPicture(f.Engine().Frames.FischFrames_L.front()));
}

TEST_F(FramesInTheBackground, StartTakesEveryPictureOver)
{
    seams.FrameThreads = 1;
    TForm1& f = Make();
    ASSERT_TRUE(f.FramesLoading());
    f.btnStartStop->click();
    EXPECT_FALSE(f.FramesLoading());
    const StimulusEngine& e = f.Engine();
    EXPECT_TRUE(e.IsRunning);
    EXPECT_EQ(e.Frames.HummelFrames_L.size(), 5u);
    EXPECT_EQ(e.Frames.HummelFrames_R.size(), 5u);
    EXPECT_EQ(e.Frames.SphereFrames_L.size(), 59u);
    EXPECT_FALSE(e.ActiveSprites.empty());
}

// The workers start once the window has shown its first frame.
TEST_F(FramesInTheBackground, TheEndOfTheDecodingIsNoticedWithoutARun)
{
    seams.FrameThreads = 3;
    TForm1& f = Make();
    f.show();
    QElapsedTimer waited;
    waited.start();
    while (f.FramesLoading() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(f.FramesLoading()) << "the decoding's end went unnoticed";
    EXPECT_EQ(f.Engine().Frames.FischFrames_Blue_R.size(), 6u);
}

}  // namespace
