#pragma once

#include "console/ConsoleRun.h"
#include "console/ConsoleTexts.h"

#include "canvas/ICanvasHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class LivePicture;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The console ("Laufende Darbietung"): on the operator's screen while the run
// is shown on the viewer's. It shows the live picture of the viewer's
// screen, the run's state and the alertness task's figures, brought up to
// date every kStateIntervalMs, and steers the run: a button per key command
// of the key overview and "Beenden (Esc)", each sending its key's code; while
// it has the keyboard focus (outside the note) every key of the key table
// acts on the run, Space included. The note typed is the run's note.
class ConsoleWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ConsoleWindow)
public:
    static constexpr int kStateIntervalMs = 200;
    static constexpr int kPictureWidth = 640;  // device-independent pixels, at least 480

    // `run` is borrowed and must outlive the window; `owner` owns it.
    ConsoleWindow(IConsoleRun& run, QWidget* owner);
    ~ConsoleWindow() override;

    // Where the presentation window's canvas hands its frames' pictures:
    // at most ten a second, scaled off the frame path for the live picture.
    FrameTap Tap();
    // The pictures shown so far, for tests and measurements.
    int64_t PicturesShown() const { return m_picturesShown; }

    // A run starts: an empty note, the state now and from now on, in the
    // language of the moment.
    void RunStarts();
    // The run has ended: no more updates.
    void RunEnds();
    // Takes the run's state now.
    void Refresh();
    // Shows `picture` (already scaled to the picture's size) as the live picture.
    void ShowPicture(const QImage& picture);

    // The value shown beside `caption` ("Laufzeit", "Treffer" … as shown);
    // empty when there is no such line.
    QString ValueOf(const QString& caption) const;
    // The button that sends `key`; null when there is none.
    QPushButton* ButtonFor(uint16_t key) const;

    struct Button {
        QPushButton* Widget;
        uint16_t Key;
    };
    std::vector<Button> Buttons;  // in the key overview's order, "Beenden (Esc)" last
    QLabel* Picture = nullptr;
    QPlainTextEdit* EditNote = nullptr;
    QTimer* StateTimer = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowLines(QWidget* box, std::vector<QLabel*>& captions, std::vector<QLabel*>& values,
                   const std::vector<std::pair<QString, QString>>& lines);

    IConsoleRun& m_run;
    ConsoleTexts::Words m_words;  // looked up once, not at every update
    QElapsedTimer m_clock;
    int64_t m_picturesShown = 0;
    std::unique_ptr<LivePicture> m_live;  // goes first: its worker delivers to this window
    QWidget* m_runBox = nullptr;
    QWidget* m_alertnessBox = nullptr;
    std::vector<QLabel*> m_runCaptions, m_runValues, m_alertCaptions, m_alertValues;
};
