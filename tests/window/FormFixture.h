#pragma once

#include "support/FakeDialogs.h"
#include "support/Fakes.h"
#include "support/FailingFileStore.h"
#include "support/RecordingSound.h"

#include "window/TForm1.h"
#include "engine/StdRandom.h"
#include "folders/DataFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

// A window on fakes: a clock the test sets, a seeded generator, a fixed
// client size, a counting cursor and recorded messages. Pictures come from
// a fresh program folder that holds only what a test writes into it.
class Form : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        seams.Stopwatch = &clock;
        seams.Rng = &rng;
        seams.Canvas = &canvas;
        seams.Cursor = &cursor;
        seams.Dialogs = &dialogs;
        seams.Sound = &sound;
        seams.Files = &files;
        seams.Folders = DataFolders::Portable(dir.path());
        seams.Host = CanvasHostKind::Raster;
    }

    // Writes a picture of w x h into the program folder; the left half red,
    // the right half blue, so that a mirrored copy shows.
    void WritePicture(const QString& relPath, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QPainter(&img).fillRect(0, 0, w / 2, h, Qt::red);
        const QString path = dir.path() + "/" + relPath;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(img.save(path)) << path.toStdString();
    }

    // Writes `bytes` as the file `relPath` of the program folder; returns its path.
    QString WriteFile(const QString& relPath, const QByteArray& bytes)
    {
        const QString path = dir.path() + "/" + relPath;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TForm1& Make()
    {
        form = std::make_unique<TForm1>(seams);
        return *form;
    }

    // A key press as the platform delivers it, to `to` (the focused widget).
    static void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(to, &press);
    }

    // Frame-loop passes of `stepMs` each until `ms` have gone by.
    void RunFor(TForm1& f, int64_t ms, int64_t stepMs = 20)
    {
        for (int64_t t = 0; t < ms; t += stepMs) {
            clock.now += stepMs;
            f.GameLoopPass();
        }
    }

    QTemporaryDir dir;
    FakeStopwatch clock;
    StdRandom rng{1234};
    FixedCanvas canvas{1920, 1080};
    CountingCursor cursor;
    FakeDialogs dialogs;
    RecordingSound sound;
    FailingFileStore files;
    TForm1Seams seams;
    std::unique_ptr<TForm1> form;
};
