#include "dialogs/QtDialogs.h"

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

#include <functional>
#include <memory>

namespace {

TEST(QtDialogs, PipeSeparatedFiltersBecomeQtFiltersThatMatchTheSameFiles)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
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

// Looks, from the event loop of the modal window under test, for a shown
// window of type T and hands it to `act` once. One that does not show
// within five seconds is rejected, so that the test fails instead of
// hanging; `timedOut` tells.
template <typename T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(10);
    }
    bool timedOut = false;

private:
    void Poll()
    {
        ++m_polls;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<T*>(w);
            if (!window)
                continue;
            if (window->isVisible()) {
                m_poll.stop();
                m_act(window);
                return;
            }
            if (m_polls > 500) {
                m_poll.stop();
                timedOut = true;
                window->reject();
                return;
            }
        }
    }

    std::function<void(T*)> m_act;
    QTimer m_poll;
    int m_polls = 0;
};

TEST(QtDialogs, ErrorsOpenAnErrorBoxAndMessagesAPlainOne)
{
    struct Case {
        bool error;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{false, QMessageBox::NoIcon}, Case{true, QMessageBox::Critical}}) {
        SCOPED_TRACE(c.error ? "error" : "message");
        QtDialogs dialogs;
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title;
        QString text;
        const WhenShown<QMessageBox> answer([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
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
            if (!field) {
                dialog->reject();
                return;
            }
            proposed = field->text();
            field->setFocus();
            field->selectAll();
            for (const QChar ch : QString::fromUtf8(c.typed)) {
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

}  // namespace
