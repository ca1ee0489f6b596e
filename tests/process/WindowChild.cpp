/*
 * Runs the real window under a Qt event loop and reports each step as a line on standard output.
 * Timers drive the work: single shots start and end the runs, while repeating ones look through
 * the top-level widgets, since a modal box or dialog holds up the code that opened it but still
 * lets timers fire. Operator answers message boxes during a played sequence, and ListInDialog
 * steers the file dialog between two recorded runs. Both entry points read their arguments from
 * argv[2] on, so argv must hold them all.
 */
#include "WindowChild.h"

#include "app/QuitOnSignal.h"
#include "window/PanelProfiles.h"
#include "window/TForm1.h"
#include "window/WindowRecord.h"
#include "folders/DataFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

void Say(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // Standard output into a pipe is buffered in blocks; without the flush the test would see the
    // lines late, perhaps only at exit.
    std::fflush(stdout);
}

// The window with the program's own dialogs, files and sound, in the
// portable folder `folder`.
std::unique_ptr<TForm1> Window(const QString& folder, bool record)
{
    TForm1Seams seams;
    seams.Folders = DataFolders::Portable(folder);
    seams.Host = CanvasHostKind::Raster;
    seams.NoRecord = !record;
    // The caller owns the window and must let it go before the QApplication; both entry points
    // declare it after `app`, so it is destroyed first.
    auto form = std::make_unique<TForm1>(seams);
    form->show();
    return form;
}

// Closes every message box 50 ms after it shows, as an operator who reads
// it at once; counts how many were open at the same time.
class Operator {
public:
    Operator()
    {
        QObject::connect(&m_look, &QTimer::timeout, [this] { Look(); });
        // Far shorter than the 50 ms a box stays open, so boxes that overlap are normally caught
        // together.
        m_look.start(5);
    }
    int mostOpen = 0;

private:
    void Look()
    {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            // Counted before the check for known boxes, because a box already being handled is
            // still open.
            ++open;
            if (std::find(m_seen.begin(), m_seen.end(), box) != m_seen.end())
                continue;
            // Remembering the box gives it one output line and one closing timer, however many
            // looks find it open.
            m_seen.emplace_back(box);
            Say(QStringLiteral("box: ") + box->text().section(QLatin1Char('\n'), 0, 0));
            // The box is the timer's context, so the click is dropped if the box is destroyed
            // earlier.
            QTimer::singleShot(50, box, [box] {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            });
        }
        // If one box shows at 0 ms and another at 20 ms, a look at 25 ms finds 2, and 2 remains
        // the peak after both have closed.
        mostOpen = std::max(mostOpen, open);
        // Boxes closed and gone; a new one may come at the same address.
        std::erase_if(m_seen, [](const QPointer<QMessageBox>& box) { return !box || !box->isVisible(); });
    }

    QTimer m_look;
    // A QPointer turns null when its box is deleted, so the list never holds a dangling address.
    std::vector<QPointer<QMessageBox>> m_seen;
};

void Environment()
{
    // Has to be set before the QApplication is constructed, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
}

}  // namespace

int PlaySequenceChild(int argc, char** argv)
{
    Environment();
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString sequence = QString::fromLocal8Bit(argv[3]);
    // Text that is not a number gives 0, which ends the run almost at once.
    const int ms = QString::fromLocal8Bit(argv[4]).toInt();
    std::unique_ptr<TForm1> form = Window(folder, false);
    Operator closer;
    QObject::connect(form->TrackBarSpeed, &QSlider::valueChanged,
                     [](int speed) { Say(QStringLiteral("speed: %1").arg(speed)); });
    // Loading waits for the event loop, so that `closer` is already at work when a box opens.
    QTimer::singleShot(0, form.get(), [&] { form->Profiles().LoadPlaylistFromJSON(sequence); });
    // The time counts from here, not from the end of loading, so time spent in boxes is part of
    // it.
    QTimer::singleShot(ms, &app, [&] {
        form->StopSimulation();
        Say(QStringLiteral("most boxes open at once: %1").arg(closer.mostOpen));
        QCoreApplication::quit();
    });
    return app.exec();
}

namespace {

// One run of 300 ms, recorded; then `done`.
void RecordARun(TForm1& form, const std::function<void()>& done)
{
    form.btnStartStopClick();
    // `done` is copied because the caller's function object may be gone after 300 ms; the window
    // as context drops the timer if it is destroyed first.
    QTimer::singleShot(300, &form, [&form, done] {
        form.StopSimulation();
        // Flushed before `done`, so the test hears of a recorded run only after the flush.
        form.Record().FlushRecord();
        done();
    });
}

// Takes the open dialog to `folder` and closes it once it lists the
// folder's files with their types.
class ListInDialog {
public:
    explicit ListInDialog(QString folder) : m_folder(std::move(folder))
    {
        QObject::connect(&m_look, &QTimer::timeout, [this] { Look(); });
        m_look.start(10);
    }

private:
    void Look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            // Done at the first sight of the dialog only; later looks just read the listing and do
            // not set the folder again.
            if (!m_moved) {
                dialog->setViewMode(QFileDialog::Detail);
                dialog->setNameFilter(QStringLiteral("Alle Dateien (*)"));
                dialog->setDirectory(m_folder);  // one folder up
                m_moved = true;
            }
            auto* model = dialog->findChild<QFileSystemModel*>();
            const QModelIndex folder = model ? model->index(m_folder) : QModelIndex();
            // Drawing the dialog makes its view ask the model for what it shows, although no
            // screen is there.
            dialog->grab();
            QStringList typed;
            for (int row = 0; model && row < model->rowCount(folder); ++row) {
                const QString name = model->index(row, 0, folder).data().toString();
                // The prefix also matches side files such as "Protokoll.sqlite-wal". Column 2 is
                // the model's type column, and a row without a type yet is left for a later look.
                if (name.startsWith(QStringLiteral("Protokoll.sqlite")) &&
                    !model->index(row, 2, folder).data().toString().isEmpty())
                    typed.append(name);
            }
            // With only the database typed the size is 1, and the next look 10 ms later tries
            // again.
            if (typed.size() >= 2) {  // the database and its journal at least
                m_look.stop();
                dialog->reject();
            }
        }
    }

    QString m_folder;
    QTimer m_look;
    bool m_moved = false;
};

}  // namespace

int RecordDialogChild(int argc, char** argv)
{
    Environment();
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<TForm1> form = Window(folder, true);
    TForm1& f = *form;
    // A signal ends the event loop, so exec returns and the window is destroyed in the normal way.
    QuitOnSignal onSignal([](int) { QCoreApplication::quit(); });
    QTimer waitForGo;
    QObject::connect(&waitForGo, &QTimer::timeout, [&] {
        if (!QFile::exists(folder + QStringLiteral("/go")))
            return;
        // Stopped first, as the file stays there and each further tick would start another run.
        waitForGo.stop();
        RecordARun(f, [] { Say(QStringLiteral("second run recorded")); });
    });
    // The nested lambdas hold references to locals of this function, which live until exec
    // returns.
    QTimer::singleShot(0, &f, [&] {
        RecordARun(f, [&] {
            Say(QStringLiteral("first run recorded"));
            QTimer::singleShot(0, &f, [&] {
                // Must exist before the click: the click returns only when the dialog has closed,
                // and this object's timer is what closes it.
                const ListInDialog list(folder);
                f.btnLoadProfile->click();
                Say(QStringLiteral("listed"));
                // The wait for the file begins only after "listed", so a second run cannot start
                // while the dialog is open.
                waitForGo.start(10);
            });
        });
    });
    return app.exec();
}
