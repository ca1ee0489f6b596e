#include "window/TForm1.h"

#include "assets/BackgroundStore.h"
#include "widgets/DesignFont.h"
#include "window/Logo.h"
#include "window/PanelScaling.h"
#include "widgets/TCheckBox.h"
#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <future>
#include <vector>

// The settings panel's construction and its one-time scaling.

namespace {

// Colours of the panel (the classic window-caption colours).
const QColor kGradientActiveCaption(185, 209, 234);
const QColor kActiveCaption(153, 180, 209);
const QColor kDarkBlue(0, 0, 139);
const QColor kWindowText(0, 0, 0);

constexpr int kDesignClientW = 1078;
constexpr int kDesignClientH = 776;

// The panel's text font. Liberation Sans at 97 % of its width sets the
// panel's texts as wide as the design font does (the headings "Hintergründe"
// and "Bewegte Reize" are 71 and 75 pixels wide at 12 pixels), so that every
// caption keeps a margin inside its control.
QFont PanelTextFont()
{
    return DesignFont(QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), 12, false, 97);
}

}  // namespace

// The window and its panel as designed: every control at its design place
// and size (pixels at 96 DPI), with its design captions, ranges and fonts.
void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral("Siravel 4"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(kDesignClientW, kDesignClientH);
    setFont(PanelTextFont());
    QPalette windowPal = palette();
    windowPal.setColor(QPalette::Window, kGradientActiveCaption);
    windowPal.setColor(QPalette::WindowText, kWindowText);
    setPalette(windowPal);
    setAutoFillBackground(true);
    // The window takes the focus by program during a run and by a click, but
    // is no stop of the panel's Tab chain.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, -6, 1078, 776);
    panel->setFont(PanelTextFont());
    QPalette panelPal = panel->palette();
    panelPal.setColor(QPalette::Window, kGradientActiveCaption);
    panelPal.setColor(QPalette::WindowText, kDarkBlue);
    panelPal.setColor(QPalette::ButtonText, kWindowText);
    panel->setPalette(panelPal);
    panel->setAutoFillBackground(true);
    panel->setMouseTracking(true);
    PanelSettings = panel;

    auto label = [panel](int x, int y, int w, int h, const QString& text = QString()) {
        auto* l = new QLabel(text, panel);
        l->setGeometry(x, y, w, h);
        if (!text.isEmpty())
            l->adjustSize();
        return l;
    };
    auto slider = [panel](int x, int y, int w, int h) {
        auto* s = new QSlider(Qt::Horizontal, panel);
        s->setGeometry(x, y, w, h);
        s->setTickPosition(QSlider::TicksBelow);
        return s;
    };
    auto button = [panel](int x, int y, int w, int h, const QString& text) {
        auto* b = new QPushButton(text, panel);
        b->setGeometry(x, y, w, h);
        return b;
    };

    LabelSpeed = label(788, 267, 60, 15);
    ImagePreview = new TPictureBox(TPictureBox::Mode::CenterProportional, panel);
    ImagePreview->setGeometry(16, 512, 305, 217);
    // The first background's preview is decoded while the rest is made; the
    // first UpdatePreview takes it when its size is still the one needed.
    m_earlyPreview = std::async(std::launch::async, [this, bound = PreviewBound(panel->size())] {
        return std::make_unique<EarlyPreview>(BackgroundStore::DecodeEarlyPreview(m_folders, 0, bound));
    });
    spritepreview = new TPictureBox(TPictureBox::Mode::CenterProportional, panel);
    spritepreview->setGeometry(336, 512, 153, 137);
    LabelNumberOfSprites = label(792, 336, 90, 15);
    Image1 = new TPictureBox(TPictureBox::Mode::Stretch, panel);
    Image1->setGeometry(752, 48, 257, 161);
    Image1->SetPicture(MakeLogoPicture(257, 161));
    Label1 = label(914, 738, 135, 15, tr("Siravel 4 – Version 4.0"));
    LabelHintergrund = label(72, 280, 71, 15, tr("Hintergründe"));
    LabelSprite = label(336, 280, 75, 15, tr("Bewegte Reize"));
    LabelDarbietungszeit = label(792, 401, 82, 15);

    ComboBackground = new TComboBox(false, panel);
    ComboBackground->setGeometry(64, 310, 145, 22);
    ComboBackground->OnDrawItem = [this](QPainter& p, int index, const QRect& r, bool selected) {
        cbBackgroundsDrawItem(p, index, r, selected);
    };
    ComboSprite = new TComboBox(true, panel);
    ComboSprite->setGeometry(336, 310, 145, 23);

    RadioGroupDirection = new TRadioGroup(tr("Laufrichtung"), panel);
    RadioGroupDirection->setGeometry(512, 280, 241, 105);

    TrackBarSpeed = slider(776, 288, 273, 45);
    TrackBarSpeed->setRange(0, 10);
    TrackBarSpeed->setSingleStep(1);
    TrackBarSpeed->setTickInterval(1);
    connect(TrackBarSpeed, &QSlider::valueChanged, this, [this] { TrackBarSpeedChange(); });

    btnStartStop = button(928, 576, 121, 73, tr("Start"));
    btnStartStop->setFont(DesignFont(QStringLiteral("Dubai"), QStringLiteral("Liberation Sans"), 19, true));
    connect(btnStartStop, &QPushButton::clicked, this, [this] { btnStartStopClick(); });
    btn_Exit = button(928, 671, 121, 41, tr("Programm beenden"));
    connect(btn_Exit, &QPushButton::clicked, this, [this] { btn_ExitClick(); });

    RadioGroupSameSpeed = new TRadioGroup(tr("Gleich oder verschieden"), panel);
    RadioGroupSameSpeed->setGeometry(512, 408, 241, 105);
    RadioGroupSameSpeed->SetItems(
        {tr("Reize sind gleich schnell"), tr("Reize sind unterschiedlich schnell")});

    TrackBarNumberOfSprites = slider(781, 357, 273, 45);
    TrackBarNumberOfSprites->setSingleStep(5);
    TrackBarNumberOfSprites->setTickInterval(5);

    RadioGroupAlertness = new TRadioGroup(tr("Alertnessreiz"), panel);
    RadioGroupAlertness->setGeometry(530, 549, 199, 105);

    Panel1 = new QLabel(panel);
    Panel1->setGeometry(64, 48, 601, 161);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette titlePal = Panel1->palette();
    titlePal.setColor(QPalette::Window, kActiveCaption);
    titlePal.setColor(QPalette::WindowText, kDarkBlue);
    Panel1->setPalette(titlePal);
    // 72 pt at 96 DPI is 96 pixels.
    Panel1->setFont(DesignFont(QStringLiteral("Papyrus"), QStringLiteral("DejaVu Serif"), 96, true));

    btnSaveProfile = button(933, 464, 121, 25, tr("Profil speichern"));
    btnLoadProfile = button(792, 464, 118, 25, tr("Profil laden"));
    btnLoadSequence = button(933, 512, 121, 25, tr("Sequenz laden"));
    btnCreateSequence = button(792, 512, 118, 25, tr("Sequenz erzeugen"));
    ButtonKommandos = button(792, 576, 116, 33, tr("Tastaturkomandos"));

    checkboxVerfolger = new TCheckBox(tr("Verfolger an/ aus"), panel);
    checkboxVerfolger->setGeometry(522, 660, 119, 17);
    checkboxZeit = new TCheckBox(tr("Zeit einblenden an/ aus"), panel);
    checkboxZeit->setGeometry(522, 695, 159, 17);

    TrackBarDarbietungszeit = slider(781, 421, 273, 45);
    TrackBarDarbietungszeit->setRange(0, 30);
    TrackBarDarbietungszeit->setSingleStep(5);
    TrackBarDarbietungszeit->setTickInterval(5);
    connect(TrackBarDarbietungszeit, &QSlider::valueChanged, this, [this] { DarbietungChange(); });

    // Below "Tastaturkomandos", left of "Programm beenden".
    btnProtokoll = button(792, 675, 116, 33, tr("Protokoll"));

    TimerDarbietungszeit = new QTimer(this);
    TimerDarbietungszeit->setSingleShot(true);
    TimerDarbietungszeit->setTimerType(Qt::PreciseTimer);
    connect(TimerDarbietungszeit, &QTimer::timeout, this, [this] { PresentationTimeUp(); });

    FrameLoopTimer = new QTimer(this);
    FrameLoopTimer->setInterval(0);
}

// Grows or shrinks the panel as one picture by m/100: its size, and the
// place, size and font size of every control on it. The panel keeps its
// own left and top.
void TForm1::ScalePanelBy(int m)
{
    using PanelScaling::Scaled;
    auto scaleFont = [m](QWidget* w) {
        QFont f = w->font();
        if (f.pixelSize() > 0) {
            f.setPixelSize(std::max(1, Scaled(f.pixelSize(), m)));
            w->setFont(f);
        }
    };
    PanelSettings->resize(Scaled(PanelSettings->width(), m), Scaled(PanelSettings->height(), m));
    scaleFont(PanelSettings);
    const auto children = PanelSettings->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        const QRect g = c->geometry();
        c->setGeometry(Scaled(g.x(), m), Scaled(g.y(), m), Scaled(g.width(), m), Scaled(g.height(), m));
        // Controls with a font of their own; the others follow the panel's.
        if (c->testAttribute(Qt::WA_SetFont))
            scaleFont(c);
    }
    for (QWidget* c : children) {
        if (auto* l = qobject_cast<QLabel*>(c); l && l != Panel1 && !l->text().isEmpty())
            l->adjustSize();
    }
}


// The tab order of the panel, in its designed order; added controls follow.
void TForm1::SetTabOrder()
{
    QWidget* order[] = {ComboBackground,
                        ComboSprite,
                        RadioGroupDirection,
                        TrackBarSpeed,
                        btnStartStop,
                        btn_Exit,
                        RadioGroupSameSpeed,
                        TrackBarNumberOfSprites,
                        RadioGroupAlertness,
                        btnSaveProfile,
                        btnLoadProfile,
                        btnLoadSequence,
                        btnCreateSequence,
                        ButtonKommandos,
                        checkboxVerfolger,
                        checkboxZeit,
                        TrackBarDarbietungszeit,
                        btnProtokoll};
    // A radio group takes no focus itself: its buttons stand in its place,
    // else they would trail at the end of the chain.
    std::vector<QWidget*> chain;
    for (QWidget* w : order) {
        if (auto* group = qobject_cast<TRadioGroup*>(w)) {
            for (int i = 0; i < group->Count(); ++i)
                chain.push_back(group->Button(i));
        } else {
            chain.push_back(w);
        }
    }
    // The screen chooser comes after every control of the designed order.
    chain.push_back(ComboBildschirm);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
