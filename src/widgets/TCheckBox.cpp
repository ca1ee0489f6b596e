/*
 * Widens the button's hit test to the whole widget rectangle.
 */
#include "widgets/TCheckBox.h"

TCheckBox::TCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

bool TCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
