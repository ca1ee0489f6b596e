#include "widgets/TComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Hands the painting of list entries to the drop-down's OnDrawItem.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_combo->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& pal = option.palette;
        painter->save();
        painter->setBrush(selected ? pal.highlight() : pal.base());
        painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        painter->setFont(option.font);
        m_combo->OnDrawItem(*painter, index.row(), option.rect, selected);
        painter->restore();
    }

private:
    TComboBox* m_combo;
};

// The application's style, except that an open drop-down is always a
// scrolling list of a few rows below or above the field. Some styles open a
// non-editable drop-down as a menu with every entry, which with many entries
// covers the whole screen.
class ListPopupStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One shared instance that lives as long as the application, so that it
// outlasts every drop-down using it.
QStyle* SharedListPopupStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ListPopupStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

TComboBox::TComboBox(bool editable, QWidget* parent) : QComboBox(parent)
{
    // Before anything builds the open list, which takes its scroll bars from
    // the style once.
    setStyle(SharedListPopupStyle());
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (OnChange)
                OnChange();
        });
    }
    setItemDelegate(new OwnerDrawDelegate(this));
    setMaxVisibleItems(kVisibleRows);
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            OnChange();
    });
}

int TComboBox::ItemIndex() const
{
    const int current = currentIndex();
    if (!isEditable())
        return current;
    const QString text = currentText();
    if (current >= 0 && itemText(current) == text)
        return current;
    return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TComboBox::SetItemIndex(int index)
{
    // Signals of QComboBox are not tied to OnChange, so nothing runs here.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::showPopup()
{
    if (ListFitsEntries) {
        QAbstractItemView* list = view();
        const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
    }
    QComboBox::showPopup();
}

void TComboBox::paintEvent(QPaintEvent* event)
{
    if (!OnDrawItem || isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const int index = currentIndex();
    if (index < 0)
        return;
    // The closed field shows its entry as selected while it has the focus.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const bool selected = hasFocus();
    painter.save();
    painter.setBrush(selected ? palette().highlight() : palette().base());
    painter.setPen(selected ? palette().highlightedText().color() : palette().text().color());
    painter.setFont(font());
    OnDrawItem(painter, index, field, selected);
    painter.restore();
}
