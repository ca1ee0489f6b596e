/*
 * Keeps the chosen index in m_index and makes the buttons follow it. A click and a call by the
 * program both go through SetItemIndex(), which stores the index, updates the ticks and then runs
 * OnClick. The buttons are placed by hand, again after a change of items, size or font.
 */
#include "widgets/TRadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_items = items;
    m_index = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // setChecked() does not emit clicked, so showIndex() never leads back here.
        connect(b, &QRadioButton::clicked, this, [this, i] { SetItemIndex(i); });
        // A child added to a parent that is already visible stays hidden until shown.
        b->show();
        m_buttons.push_back(b);
    }
    layoutButtons();
    showIndex();
}

void TRadioGroup::SetItemIndex(int index)
{
    // With three items 7 becomes 2; with none the upper bound is -1, so any index becomes -1.
    const int clamped = std::clamp(index, -1, Count() - 1);
    if (clamped == m_index)
        return;
    m_index = clamped;
    showIndex();
    if (OnClick)
        OnClick();
}

void TRadioGroup::showIndex()
{
    // Auto-exclusive buttons cannot all be unticked; lift it while the
    // index is shown so that -1 shows no ticked button.
    for (QRadioButton* b : m_buttons)
        b->setAutoExclusive(false);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(static_cast<int>(i) == m_index);
    for (QRadioButton* b : m_buttons)
        b->setAutoExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutButtons();
}

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutButtons();
}

void TRadioGroup::layoutButtons()
{
    if (m_buttons.empty())
        return;
    // The items share the room below the caption evenly, one per row.
    const int captionH = QFontMetrics(font()).height();
    const int left = std::max(8, captionH / 2);
    const int top = captionH + 2;
    const int room = std::max(0, height() - top - 4);
    // With height 100, caption height 16 and four items, top is 18, room 78 and each row 19; the 2
    // pixels left over stay empty.
    const int rowH = room / static_cast<int>(m_buttons.size());
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(left, top + static_cast<int>(i) * rowH, std::max(0, width() - left - 4), rowH);
}
