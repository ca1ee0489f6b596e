/*
 * Checks how the two chooser widgets turn a requested index into a stored one and when they call
 * their handlers. The radio group clamps the request and runs its handler on a real change, even
 * one made by program. The combo box drops an index outside its items to -1 and stays silent until
 * the user chooses or types. Handlers are counted through lambdas that capture a local counter.
 */
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

TEST(TRadioGroup, IndexIsClampedAndEveryChangeRunsTheClickHandler)
{
    TRadioGroup group("Gruppe");
    group.SetItems({"a", "b", "c"});
    int clicks = 0;
    group.OnClick = [&] { ++clicks; };

    struct Step {
        int set, index, clicks;
    };
    // The click count is cumulative, so a row repeating the previous count proves that its call
    // ran nothing. After 7 was clamped to 2, setting 3 clamps to 2 again and the count stays at 2.
    const Step steps[] = {
        {1, 1, 1},
        {1, 1, 1},    // the same index: nothing runs
        {7, 2, 2},    // above the items: the last one
        {3, 2, 2},
        {-5, -1, 3},  // below -1: nothing chosen
        {-1, -1, 3},
        {0, 0, 4},
    };
    for (const Step& s : steps) {
        group.SetItemIndex(s.set);
        EXPECT_EQ(group.ItemIndex(), s.index) << "set " << s.set;
        EXPECT_EQ(clicks, s.clicks) << "set " << s.set;
        for (int i = 0; i < group.Count(); ++i)
            EXPECT_EQ(group.Button(i)->isChecked(), i == s.index);
    }

    // A click on a button is a change like any other.
    group.Button(2)->click();
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, 5);
}

TEST(TComboBox, SelectingByProgramRunsNoHandlerAndOutOfRangeSelectsNothing)
{
    TComboBox combo(false);
    combo.addItems({"a", "b", "c"});
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    // Each pair is the index set and the index expected. With three items, 3 is the first one past
    // the end and gives -1, where the radio group would clamp to 2.
    const int steps[][2] = {{2, 2}, {3, -1}, {1, 1}, {-7, -1}, {0, 0}};
    for (const auto& s : steps) {
        combo.SetItemIndex(s[0]);
        EXPECT_EQ(combo.ItemIndex(), s[1]) << "set " << s[0];
    }
    EXPECT_EQ(changes, 0);

    // A choice of the user runs it.
    emit combo.activated(1);
    EXPECT_EQ(changes, 1);
}

TEST(TComboBox, TypedTextDecidesTheIndexOfAnEditableChooser)
{
    TComboBox combo(true);
    combo.addItems({"Hummel", "Fisch", "Fischer"});
    combo.SetItemIndex(0);
    int changes = 0;
    combo.OnChange = [&] { ++changes; };

    combo.setEditText("Fisc");  // by program: no handler
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes, 0);

    // sendEvent delivers the key before it returns, so the expectations can follow directly
    // without an event loop.
    auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(combo.lineEdit(), &press);
    };
    // "Fisc" plus "h" equals the item "Fisch" exactly, hence index 1, although "Fischer" begins
    // the same way. The "x" below makes "Fischx", which matches no item, yet still counts as the
    // second change.
    type(Qt::Key_H, "h");
    EXPECT_EQ(combo.currentText(), "Fisch");
    EXPECT_EQ(combo.ItemIndex(), 1);
    type(Qt::Key_X, "x");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes, 2);

    combo.setEditText("hummel");  // the case counts
    EXPECT_EQ(combo.ItemIndex(), -1);
}

}  // namespace
