/*
 * Runs the real modal dialogs of QtDialogs and answers them from inside their own event loops. A
 * dialog call does not return until its window is closed, so a WhenShown watch is set up before
 * the call; its handler gets the box or file dialog, copies what it shows into locals of the test
 * and then ends it. The expectations follow once the call has returned. The last test also watches
 * its folder through inotify to see what the listing opened.
 */
#include "dialogs/QtDialogs.h"
#include "support/WhenShown.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QAbstractItemView>
#include <QFileSystemModel>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

TEST(QtDialogs, PipeSeparatedFiltersBecomeQtFiltersThatMatchTheSameFiles)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    // The second label already names its pattern, which is not put there twice. In the third,
    // `*.*` turns into `*`, since a Qt wildcard takes the dot literally and would hide "Sequenz".
    const Case cases[] = {
        {"JSON Profile|*.json", "JSON Profile (*.json)"},
        {"Sequenz-Dateien (*.seq)|*.seq", "Sequenz-Dateien (*.seq)"},
        // Every file, also one without a dot in its name.
        {"Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*", "Sequenz-Dateien (*.seq);;Alle Dateien (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::QtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
    EXPECT_TRUE(QDir::match(QStringLiteral("*"), QStringLiteral("Sequenz")));
}

TEST(QtDialogs, ErrorsOpenAnErrorBoxAndMessagesAPlainOne)
{
    struct Case {
        bool error;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{false, QMessageBox::NoIcon}, Case{true, QMessageBox::Critical}}) {
        SCOPED_TRACE(c.error ? "error" : "message");
        QtDialogs dialogs;
        // Starts as an icon that neither case expects, so a handler that did not run cannot pass
        // for the plain box's NoIcon.
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title;
        QString text;
        const WhenShown<QMessageBox> answer([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // CR LF and a lone CR each become one line feed: three lines come out, with no empty one
        // between them.
        const QString shown = QStringLiteral("Zeile 1\r\nZeile 2\rZeile 3");
        if (c.error)
            dialogs.ShowError(shown);
        else
            dialogs.ShowMessage(shown);
        EXPECT_FALSE(answer.timedOut);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(title, "Siravel 4");
        EXPECT_EQ(text, "Zeile 1\nZeile 2\nZeile 3");
    }
}

// Qt's own save dialog, driven as the operator does: a name typed into its
// field and confirmed with Enter.
TEST(QtDialogs, TheSaveDialogAddsTheExtensionAndReplacesWithoutAsking)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath("Vorhanden.json"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case {
        const char* typed;
        const char* chosen;
    };
    // "Neu" gets the default extension, "Vorhanden" meets the existing file once it has got it,
    // "Vorhanden.json" does not get it twice, and "Notiz.txt" keeps its own.
    const Case cases[] = {
        {"Neu", "Neu.json"},
        {"Vorhanden", "Vorhanden.json"},
        {"Vorhanden.json", "Vorhanden.json"},
        {"Notiz.txt", "Notiz.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QtDialogs dialogs;
        QString proposed;
        bool asked = false;
        std::unique_ptr<WhenShown<QMessageBox>> question;
        const WhenShown<QFileDialog> typeAndConfirm([&](QFileDialog* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Without Qt's own field the dialog is turned down, so the call returns and `proposed`
            // stays empty: the test fails instead of hanging.
            if (!field) {
                dialog->reject();
                return;
            }
            proposed = field->text();
            field->setFocus();
            // The first typed character replaces the selected proposal; otherwise the text would
            // be added to "MeinProfil.json".
            field->selectAll();
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                // The line edit takes the character from the event's text, so the key code can
                // stay 0.
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(field, &key);
            }
            // A question about replacing would open inside the confirmation.
            question = std::make_unique<WhenShown<QMessageBox>>([&](QMessageBox* box) {
                asked = true;
                box->button(QMessageBox::Yes)->click();
            });
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
        });
        const std::optional<QString> path = dialogs.SaveFileName(dir.path(), QStringLiteral("JSON Profile|*.json"),
                                                                 QStringLiteral("json"),
                                                                 QStringLiteral("MeinProfil.json"));
        EXPECT_FALSE(typeAndConfirm.timedOut);
        EXPECT_EQ(proposed, "MeinProfil.json");
        EXPECT_FALSE(asked);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->toStdString(), dir.filePath(c.chosen).toStdString());
    }
}

TEST(QtDialogs, AYesNoQuestionIsAnsweredYesOnlyByItsJaButton)
{
    struct Case {
        const char* how;
        std::function<void(QMessageBox&)> answer;
        bool yes;
    };
    // Makes a handler that sends one key to the widget with the focus, or to the box if none has
    // it. `k` is captured by value because the handler outlives this call.
    auto key = [](int k) {
        return [k](QMessageBox& box) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &press);
        };
    };
    const Case cases[] = {
        {"Ja", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"Nein", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"Enter", key(Qt::Key_Return), false},  // "Nein" is chosen beforehand
        {"Esc", key(Qt::Key_Escape), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QString text, yes, no, defaultButton;
        const WhenShown<QMessageBox> answer([&](QMessageBox* box) {
            text = box->text();
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            c.answer(*box);
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.AskYesNo("Wirklich?\r\nGanz sicher?"), c.yes);
        EXPECT_FALSE(answer.timedOut);
        EXPECT_EQ(text, "Wirklich?\nGanz sicher?");
        EXPECT_EQ(yes, "Ja");
        EXPECT_EQ(no, "Nein");
        EXPECT_EQ(defaultButton, "Nein");
    }
}

// The files that processes opened in a folder since the watch began, by
// name (inotify sees every open in it).
class OpenedFiles {
public:
    // IN_NONBLOCK makes the read in Names() fail once the queue is empty, which ends its loop; a
    // blocking descriptor would hang there.
    explicit OpenedFiles(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenedFiles()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Watching() const { return m_fd >= 0; }
    // Drains the queue into m_names, so a later call returns the names of earlier ones too, each
    // name once.
    QStringList Names()
    {
        // Aligned for the cast to inotify_event below. The kernel hands over whole events, so the
        // inner loop ends exactly at `n`.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events on the folder itself, such as listing it, carry no name and have len 0.
                if (event->len > 0 && !m_names.contains(QFile::decodeName(event->name)))
                    m_names.append(QFile::decodeName(event->name));
                // Events vary in size: `len` counts the name with its padding, so "Bild.png" and
                // its terminator take 16 bytes rather than 9.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_names;
    }

private:
    int m_fd;
    QStringList m_names;
};

// The record's database lies in folders these dialogs list. Qt's dialog
// looks up an icon and a type for every entry; by content that would open
// the database and its journals, and the close of such a descriptor drops
// the record connection's locks. Listed in full detail, every entry shows
// a type, and no file of the folder has been opened.
TEST(QtDialogs, TheFileDialogsListAFolderWithoutOpeningAFileInIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {"Protokoll.sqlite", "Protokoll.sqlite-wal", "Protokoll.sqlite-shm", "Ruhig.json",
                               "Notizen", "Bild.png"};
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lengths are given because the SQLite header ends in a null byte, which belongs to
        // its 16 bytes.
        file.write(name == "Bild.png" ? QByteArray("\x89PNG\r\n\x1a\n", 8) : QByteArray("SQLite format 3\0", 16));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("Profile"));
    // Starts after the files are written, so the test's own opens are not counted.
    OpenedFiles opened(dir.path());
    ASSERT_TRUE(opened.Watching());

    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList types;
        const WhenShown<QFileDialog> list([&](QFileDialog* dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            auto* model = dialog->findChild<QFileSystemModel*>();
            if (!model) {
                dialog->reject();
                return;
            }
            // Every entry with its icon and its type, as the view shows them.
            const auto listed = [&] {
                const QModelIndex folder = model->index(dir.path());
                // The model fills in from a thread of its own, so early polls can see fewer rows.
                // Complete means seven: the six files and the folder "Profile".
                if (model->rowCount(folder) != names.size() + 1)
                    return false;
                types.clear();
                for (int row = 0; row < model->rowCount(folder); ++row) {
                    // The icon itself is dropped; asking for it is what sets off the lookup.
                    // Column 2 of the model is the type.
                    model->data(model->index(row, 0, folder), Qt::DecorationRole);
                    types.append(model->data(model->index(row, 2, folder)).toString());
                }
                return !types.contains(QString());
            };
            QTimer poll;
            int polls = 0;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                dialog->grab();
                // Gives up on the 501st fruitless poll, after some five seconds at 10 ms each; the
                // checks on `types` then fail.
                if (listed() || ++polls > 500)
                    dialog->reject();
            });
            poll.start(10);
            // Keeps the handler from returning until the dialog is finished, because the timer's
            // lambda refers to locals of this handler.
            QEventLoop wait;
            QObject::connect(dialog, &QDialog::finished, &wait, &QEventLoop::quit);
            wait.exec();
        });
        QtDialogs dialogs;
        if (save)
            dialogs.SaveFileName(dir.path(), QStringLiteral("Alle Dateien|*.*"), QStringLiteral("csv"),
                                 QStringLiteral("Läufe.csv"));
        else
            dialogs.OpenFileName(dir.path(), QStringLiteral("Alle Dateien|*.*"), QString());
        EXPECT_FALSE(list.timedOut);
        EXPECT_EQ(types.size(), names.size() + 1) << types.join(", ").toStdString();
        EXPECT_FALSE(types.contains(QString())) << types.join(", ").toStdString();
        EXPECT_EQ(opened.Names().join(", ").toStdString(), "") << "opened by the dialog";
    }
}

}  // namespace
