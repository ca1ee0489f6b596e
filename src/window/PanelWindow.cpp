/*
 * Builds a window around a panel made elsewhere and turns its closing into a callback. The
 * constructor makes the patient's label and field; Hold takes the panel in, lays that row out
 * below it and fixes the window's size around both. Hold measures by the panel's size and font, so
 * both must be final before it is called, and it must be called again when they change.
 */
#include "window/PanelWindow.h"

#include "window/PanelScaling.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

PanelWindow::PanelWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Siravel 4"));
    setAutoFillBackground(true);
    LabelPatient = new QLabel(QCoreApplication::translate("PanelWindow", "Patient für neue Läufe:"), this);
    EditPatient = new QLineEdit(this);
    EditPatient->setPlaceholderText(QCoreApplication::translate("PanelWindow", "Patientencode, kein Name"));
    EditPatient->setClearButtonEnabled(true);
}

void PanelWindow::Hold(QWidget& panel, const QRect& area)
{
    // setParent hides a widget, so a panel already held here is left alone.
    if (panel.parentWidget() != this)
        panel.setParent(this);
    panel.move(0, 0);
    setPalette(panel.palette());
    LabelPatient->setFont(panel.font());
    EditPatient->setFont(panel.font());
    const int line = QFontMetrics(panel.font()).height();
    const int gap = line / 2;
    LabelPatient->adjustSize();
    const int fieldH = EditPatient->sizeHint().height();
    const int y = panel.height() + gap;
    LabelPatient->move(gap * 2, y + (fieldH - LabelPatient->height()) / 2);
    const int fieldX = LabelPatient->x() + LabelPatient->width() + gap;
    // A third of the panel's width, or less when the label leaves less room.
    EditPatient->setGeometry(fieldX, y, std::min(panel.width() / 3, panel.width() - fieldX - gap * 2), fieldH);
    setFixedSize(panel.width(), y + fieldH + gap);
    // width() and height() are the new ones only after setFixedSize.
    const QPoint at = PanelScaling::CentredPos(area.width(), area.height(), width(), height());
    move(area.topLeft() + at);
}

void PanelWindow::closeEvent(QCloseEvent* event)
{
    // The program ends; the window goes with its owner.
    event->ignore();
    if (OnClose)
        OnClose();
}
