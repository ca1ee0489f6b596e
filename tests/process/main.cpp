// The process tests: they start the program, or this test program itself as
// a child (`test_process --save-under-signal FILE`, `--start-up-problems
// FOLDER`, and the window's modes of WindowChild.h), and send it signals.

#include "WindowChild.h"

#include "app/QuitOnSignal.h"
#include "app/StartUpProblems.h"
#include "support/FakeDialogs.h"
#include "window/PanelProfiles.h"
#include "window/TForm1.h"
#include "folders/DataFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Saves the panel's choices into `file` again and again, with two speeds by
// turns, until a signal ends it the way it ends the program.
int SaveUnderSignal(int argc, char** argv, const QString& file)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    TForm1Seams seams;
    seams.Folders = DataFolders::Portable(QFileInfo(file).absolutePath());
    seams.Host = CanvasHostKind::Raster;
    TForm1 form(seams);
    QuitOnSignal onSignal([&form](int) {
        form.close();
        QCoreApplication::quit();
    });
    QTimer saver;
    int n = 0;
    QObject::connect(&saver, &QTimer::timeout, &form, [&] {
        form.TrackBarSpeed->setValue(n++ % 2 == 0 ? 3 : 17);
        if (!form.Profiles().SaveSettingsToJSON(file))
            QCoreApplication::exit(3);
        if (n == 1) {
            std::fprintf(stdout, "saving\n");
            std::fflush(stdout);
        }
    });
    saver.start(0);
    return app.exec();
}

// A process whose end never comes on its own after a signal: the handler
// of the signal does not return. Only the watchdog can end it.
int StuckAfterSignal(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuitOnSignal onSignal([](int) {
        for (;;)
            ::pause();
    });
    std::fprintf(stdout, "waiting\n");
    std::fflush(stdout);
    return app.exec();
}

// Starts the window as the program does, installed with a user folder that
// cannot be made (`folder`/blocked is a file), and prints each box shown at
// start on a line of its own ("box: " and its text, line breaks as " | ").
int StartUpProblemsOf(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    StartUpProblems dialogs;
    auto fake = std::make_unique<FakeDialogs>();
    FakeDialogs& shown = *fake;
    TForm1Seams seams;
    seams.Folders = DataFolders::Installed(folder + "/blocked/siravel4", folder);
    seams.Host = CanvasHostKind::Raster;
    seams.Dialogs = &dialogs;
    TForm1 form(seams);
    dialogs.SetInner(std::move(fake));
    dialogs.CheckAfterFirstFrame(form);
    form.show();
    // Well after the start's checks and the record's report.
    QTimer::singleShot(1500, &app, &QCoreApplication::quit);
    app.exec();
    for (const QString& text : shown.messages)
        std::fprintf(stdout, "box: %s\n", qPrintable(QString(text).replace("\r\n", " | ").replace('\r', " | ")));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--save-under-signal") == 0)
        return SaveUnderSignal(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 5 && std::strcmp(argv[1], "--play-sequence") == 0)
        return PlaySequenceChild(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--record-dialog") == 0)
        return RecordDialogChild(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--stuck-after-signal") == 0)
        return StuckAfterSignal(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--start-up-problems") == 0)
        return StartUpProblemsOf(argc, argv, QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
