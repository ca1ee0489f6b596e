#pragma once

#include <QComboBox>

#include <functional>

class QPainter;

// A drop-down with the index rules the program relies on:
//  - ItemIndex() is -1 when nothing is chosen; in an editable drop-down the
//    typed text decides: the item it equals, or -1 when it matches none.
//  - SetItemIndex() by program runs no change handler; an index outside the
//    items leaves no selection.
//  - OnChange runs only for the user's own choices and typing.
// With OnDrawItem set, every entry (the closed field as well as the open
// list) is drawn by that handler on a painter prepared with the entry's
// background brush, text pen and font.
// The open list shows kVisibleRows entries at most and scrolls, starting with
// the chosen entry in view.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kVisibleRows = 10;

    explicit TComboBox(bool editable, QWidget* parent = nullptr);

    int ItemIndex() const;
    // The chosen entry's text; empty with none chosen.
    QString ChosenText() const { return ItemIndex() >= 0 ? itemText(ItemIndex()) : QString(); }
    void SetItemIndex(int index);

    // The open list as wide as its longest entry, when that is wider than
    // the field.
    bool ListFitsEntries = false;
    void showPopup() override;

    std::function<void()> OnChange;
    // (painter, item index, item rectangle, drawn selected)
    std::function<void(QPainter&, int, const QRect&, bool)> OnDrawItem;

protected:
    void paintEvent(QPaintEvent* event) override;
};
