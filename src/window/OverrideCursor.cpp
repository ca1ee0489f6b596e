/*
 * Hiding pushes a blank cursor on Qt's override stack; showing pops it.
 */
#include "window/OverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

void OverrideCursor::ShowCursor(bool show)
{
    if (show)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}
