/*
 * Checks how QtDialogs rewrites file filters and how its yes/no question is answered. The filter
 * test only compares strings. The question test opens the real modal box, which blocks its caller,
 * so each case queues a timer first that inspects and answers the box from inside its event loop.
 */
#include "app/QtDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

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
    // Qt's wildcard *.* demands a dot, so a file named "Sequenz" would be hidden by it; * alone
    // matches.
    EXPECT_TRUE(QDir::match(QStringLiteral("*"), QStringLiteral("Sequenz")));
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
            // Keys go to the focused button as in real use, or to the box itself when nothing in
            // it has focus.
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
        QString text, yes, no, defaultButton;
        // Must be queued before AskYesNo blocks. The captured locals outlive the callback, as the
        // box is answered within the same loop pass.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.how;
            text = box->text();
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Comes last because answering closes the box; its texts are copied out before that.
            c.answer(*box);
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.AskYesNo("Wirklich?\r\nGanz sicher?"), c.yes) << c.how;
        EXPECT_EQ(text, "Wirklich?\nGanz sicher?") << c.how;
        EXPECT_EQ(yes, "Ja");
        EXPECT_EQ(no, "Nein");
        EXPECT_EQ(defaultButton, "Nein");
    }
}

}  // namespace
