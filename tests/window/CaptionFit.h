#pragma once
// Whether every caption of the panel fits its control, measured with the
// control's font metrics and its style's margins against its rectangle:
// buttons (both texts of the start button), check boxes, radio groups'
// titles and items, the choosers' items in their fields, the title, and the
// labels, which take the size of their text, with their longest texts.

#include "assets/BackgroundStore.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "window/TForm1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QStringList>

namespace test {

inline double TextWidth(const QWidget* w, const QString& text)
{
    return QFontMetricsF(w->font()).horizontalAdvance(text);
}

inline double TextHeight(const QWidget* w)
{
    return QFontMetricsF(w->font()).height();
}

inline int Metric(const QWidget* w, QStyle::PixelMetric pm)
{
    return w->style()->pixelMetric(pm, nullptr, w);
}

// The part of a control that shows, in panel coordinates: a track bar paints
// only its groove and handle across the middle of its rectangle.
inline QRect PaintedRect(QWidget* w)
{
    auto* slider = qobject_cast<QSlider*>(w);
    if (!slider)
        return w->geometry();
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.tickPosition = slider->tickPosition();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->value();
    opt.sliderValue = slider->value();
    const QStyle* s = slider->style();
    const QRect painted = s->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider) |
                          s->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    return painted.translated(slider->pos());
}

// Each caption that does not fit, as "control: text (needs … of …)".
inline QStringList CaptionMisfits(TForm1& f)
{
    QStringList misfits;
    auto need = [&misfits](const char* control, const QString& text, double needed, double room) {
        if (needed > room)
            misfits << QStringLiteral("%1: \"%2\" (needs %3 of %4)").arg(QLatin1String(control), text).arg(needed).arg(room);
    };

    // A button's text keeps the style's margin and frame on both sides.
    struct Caption {
        const char* control;
        QPushButton* button;
        QString text;
    };
    const std::vector<Caption> buttons = {
        {"btnStartStop", f.btnStartStop, QCoreApplication::translate("TForm1", "Start")},
        {"btnStartStop", f.btnStartStop, QCoreApplication::translate("TForm1", "Stop")},
        {"btn_Exit", f.btn_Exit, f.btn_Exit->text()},
        {"btnSaveProfile", f.btnSaveProfile, f.btnSaveProfile->text()},
        {"btnLoadProfile", f.btnLoadProfile, f.btnLoadProfile->text()},
        {"btnLoadSequence", f.btnLoadSequence, f.btnLoadSequence->text()},
        {"btnCreateSequence", f.btnCreateSequence, f.btnCreateSequence->text()},
        {"ButtonKommandos", f.ButtonKommandos, f.ButtonKommandos->text()},
        {"btnProtokoll", f.btnProtokoll, f.btnProtokoll->text()},
    };
    for (const Caption& b : buttons) {
        const int frame = Metric(b.button, QStyle::PM_DefaultFrameWidth);
        const int inset = Metric(b.button, QStyle::PM_ButtonMargin) + frame;
        need(b.control, b.text, TextWidth(b.button, b.text) + 2 * inset, b.button->width());
        need(b.control, b.text, TextHeight(b.button) + 2 * frame, b.button->height());
    }

    // Check boxes and radio buttons: indicator, spacing, then the text.
    for (QCheckBox* box : {f.checkboxVerfolger, f.checkboxZeit}) {
        need("check box", box->text(),
             Metric(box, QStyle::PM_IndicatorWidth) + Metric(box, QStyle::PM_CheckBoxLabelSpacing) +
                 TextWidth(box, box->text()),
             box->width());
        need("check box", box->text(), TextHeight(box), box->height());
    }
    for (TRadioGroup* g : {f.RadioGroupDirection, f.RadioGroupSameSpeed, f.RadioGroupAlertness}) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (!g->rect().contains(title))
            misfits << QStringLiteral("radio group: \"%1\" (its title at %2, %3, %4 x %5 in %6 x %7)")
                           .arg(g->title())
                           .arg(title.x())
                           .arg(title.y())
                           .arg(title.width())
                           .arg(title.height())
                           .arg(g->width())
                           .arg(g->height());
        for (int i = 0; i < g->Count(); ++i) {
            QRadioButton* b = g->Button(i);
            need("radio item", b->text(),
                 Metric(b, QStyle::PM_ExclusiveIndicatorWidth) + Metric(b, QStyle::PM_RadioButtonLabelSpacing) +
                     TextWidth(b, b->text()),
                 b->width());
            need("radio item", b->text(), TextHeight(b), b->height());
        }
    }

    // The background chooser draws its entries itself, from 4 pixels into
    // its field; the kind chooser shows its entry in its edit, which keeps
    // two pixels on either side.
    QStyleOptionComboBox opt;
    opt.initFrom(f.ComboBackground);
    opt.frame = f.ComboBackground->hasFrame();
    const QRect field = f.ComboBackground->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                   QStyle::SC_ComboBoxEditField, f.ComboBackground);
    QStringList backgrounds;
    for (int n : {1, BackgroundStore::SlotCount})
        for (bool missing : {false, true})
            backgrounds << BackgroundStore::ShownName(BackgroundStore::Name(n, missing));
    for (const QString& item : backgrounds)
        need("ComboBackground", item, 4 + TextWidth(f.ComboBackground, item), field.width());
    need("ComboBackground", backgrounds.last(), 1 + TextHeight(f.ComboBackground), field.height());
    const QLineEdit* edit = f.ComboSprite->lineEdit();
    for (int i = 0; i < f.ComboSprite->count(); ++i) {
        const QString item = f.ComboSprite->itemText(i);
        need("ComboSprite", item, 2 * 2 + TextWidth(edit, item), edit->width());
    }
    need("ComboSprite", f.ComboSprite->itemText(0), TextHeight(edit), edit->height());

    const int frame = f.Panel1->frameWidth();
    need("Panel1", f.Panel1->text(), TextWidth(f.Panel1, f.Panel1->text()) + 2 * frame, f.Panel1->width());
    need("Panel1", f.Panel1->text(), TextHeight(f.Panel1) + 2 * frame, f.Panel1->height());

    // Labels take the size of their text; with their longest texts they
    // stay on the panel and clear of every other control (the screen
    // chooser's heading too, shown or not).
    auto checkLabels = [&](const char* when) {
        for (QLabel* l : {f.LabelSpeed, f.LabelNumberOfSprites, f.Label1, f.LabelHintergrund, f.LabelSprite,
                          f.LabelDarbietungszeit, f.LabelBildschirm}) {
            const QRect r = l->geometry();
            if (!f.PanelSettings->rect().contains(r))
                misfits << QStringLiteral("label \"%1\" leaves the panel %2").arg(l->text(), QLatin1String(when));
            need("label", l->text(), TextWidth(l, l->text()), r.width());
            for (QWidget* other : f.PanelSettings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == l || (!other->isVisible() && other != f.ComboBildschirm))
                    continue;
                if (r.intersects(PaintedRect(other)))
                    misfits << QStringLiteral("label \"%1\" covers %2 at %3, %4 %5")
                                   .arg(l->text(), QLatin1String(other->metaObject()->className()))
                                   .arg(other->x())
                                   .arg(other->y())
                                   .arg(QLatin1String(when));
            }
        }
    };
    checkLabels("at start");
    f.TrackBarSpeed->setValue(20);
    f.TrackBarNumberOfSprites->setValue(100);
    f.TrackBarDarbietungszeit->setValue(30);
    checkLabels("at the largest values");
    f.TrackBarDarbietungszeit->setValue(0);
    checkLabels("with unlimited time");
    return misfits;
}

}  // namespace test
