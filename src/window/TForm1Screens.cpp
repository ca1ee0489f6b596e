#include "window/TForm1.h"

#include "dialogs/QtDialogs.h"
#include "window/PanelDesign.h"
#include "screens/QtScreenList.h"
#include "screens/SettingsScreenMemory.h"
#include "widgets/TComboBox.h"
#include "screens/ViewerScreen.h"
#include "engine/StimulusEngine.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cstdio>

// The screen the window covers: the choice at start, the screen chooser on
// the panel, and screens coming, going and changing size.

// The chooser and its heading at their design places, under the background
// chooser; hidden until there are two screens to choose from.
void TForm1::CreateScreenChooser()
{
    if (m_seams.ScreenMemory) {
        m_screenMemory = m_seams.ScreenMemory;
    } else {
        m_ownScreenMemory = std::make_unique<SettingsScreenMemory>();
        m_screenMemory = m_ownScreenMemory.get();
    }
    m_screenList = std::make_unique<QtScreenList>();
    m_viewerScreen = std::make_unique<ViewerScreen>(*m_screenList, *m_screenMemory);

    LabelBildschirm = new QLabel(tr("Bildschirm"), PanelSettings);
    LabelBildschirm->move(72, 372);
    LabelBildschirm->adjustSize();
    ComboBildschirm = new TComboBox(false, PanelSettings);
    ComboBildschirm->setGeometry(64, 400, 145, 22);
    ComboBildschirm->ListFitsEntries = true;  // its texts are longer than the field is wide
    ComboBildschirm->OnChange = [this] { ComboBildschirmChange(); };
    LabelBildschirm->hide();
    ComboBildschirm->hide();
}

QScreen* TForm1::StartScreen() const
{
    QString warning;
    QScreen* screen = QtScreenList::At(m_viewerScreen->StartIndex(m_seams.Screen, &warning));
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    return screen;
}

void TForm1::WatchScreens()
{
    // Taken before the first resize scales the panel.
    m_panelDesign = std::make_unique<PanelDesign>(*PanelSettings);
    auto watch = [this](QScreen* s) {
        connect(s, &QScreen::geometryChanged, this, [this, s] { ScreenResized(s); });
        connect(s, &QScreen::availableGeometryChanged, this, [this, s] { ScreenResized(s); });
    };
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* s) {
        watch(s);
        ScreensChanged();
    });
    // Emitted while the window is still on the screen that goes.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* s) { ScreenRemoved(s); });
    ScreensChanged();
}

void TForm1::ComboBildschirmChange()
{
    const int index = ComboBildschirm->ItemIndex();
    QScreen* chosen = QtScreenList::At(index);
    if (!chosen)
        return;
    m_viewerScreen->Remember(index);
    CoverScreen(chosen, true);
}

QString TForm1::ScreenText() const
{
    return m_viewerScreen->ItemTexts().value(QtScreenList::IndexOf(screen()));
}

void TForm1::CoverScreen(QScreen* target, bool scalePanel)
{
    const QRect area = target->availableGeometry();
    if (scalePanel)
        m_panelScaleDue = area.size();
    m_viewer = target;
    ArrangeRoles();
    if (TwoRoles())
        m_panelScaleDue.reset();  // the panel stays as it is, with the operator
    // The screen first, so that the place is taken in its pixels; a new
    // place ends the maximised state, which the new screen gets again.
    setScreen(target);
    setGeometry(area);
    setWindowState(windowState() | Qt::WindowMaximized);
    // A box or file dialog open over the window goes with it.
    QtDialogs::FollowOwner(*this);
    ScreensChanged();
}

void TForm1::ScreenRemoved(QScreen* gone)
{
    if (gone == m_viewer && gone != screen())
        m_viewer = nullptr;
    if (gone == m_operator) {
        m_operator = nullptr;
        ArrangeRoles();
    }
    if (screen() == gone) {
        // The primary one, or the first that is left.
        QScreen* target = QGuiApplication::primaryScreen();
        if (target == gone || !target)
            target = QtScreenList::At(0);
        if (target) {
            CoverScreen(target, true);
            return;
        }
    }
    ScreensChanged();
}

void TForm1::ScreensChanged()
{
    const QStringList texts = m_viewerScreen->ItemTexts();
    const int current = QtScreenList::IndexOf(screen());
    bool same = ComboBildschirm->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = ComboBildschirm->itemText(i) == texts[i];
    if (!same) {
        ComboBildschirm->clear();
        ComboBildschirm->addItems(texts);
    }
    ComboBildschirm->SetItemIndex(current);
    const bool choice = m_viewerScreen->OffersChoice();
    LabelBildschirm->setVisible(choice);
    ComboBildschirm->setVisible(choice);
}

void TForm1::ScreenResized(QScreen* resized)
{
    ScreensChanged();
    // The screen covered is covered again (when the window is placed on
    // screens at all); the resize that follows is an ordinary one.
    if (resized == screen() && !m_seams.Canvas)
        CoverScreen(resized, false);
    else if (resized == m_operator && TwoRoles())
        CentrePanel();
}

bool TForm1::ScalePanelForScreenIfDue()
{
    if (!m_panelScaleDue || m_engine->IsRunning || TwoRoles() || PanelClientSize() != *m_panelScaleDue)
        return false;
    m_panelScaleDue.reset();
    m_panelDesign->Restore();
    FUIInitialized = false;
    FormResize();
    UpdatePreview();
    return true;
}
