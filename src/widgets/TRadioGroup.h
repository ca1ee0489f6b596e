#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QRadioButton;

// A captioned group of radio buttons with one index: -1 (nothing chosen) to
// item count - 1. Setting the index clamps it into that range; whenever the
// index changes, by the program or by a click, OnClick runs once.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // Replaces the items; the index becomes -1 without running OnClick.
    void SetItems(const QStringList& items);
    QStringList Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }

    int ItemIndex() const { return m_index; }
    void SetItemIndex(int index);

    QRadioButton* Button(int i) const { return m_buttons[static_cast<size_t>(i)]; }

    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutButtons();
    void showIndex();

    QStringList m_items;
    std::vector<QRadioButton*> m_buttons;
    int m_index = -1;
};
