#include "window/TForm1.h"

#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"
#include "assets/BackgroundStore.h"
#include "assets/FrameLoading.h"
#include "assets/SettingsPreview.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <algorithm>

// The panel's previews of the chosen background and stimulus kind, and the
// background chooser's items.

// The arrow keys' choices during a run: the chooser shows it, the run uses it.
void TForm1::SelectBackground(int index)
{
    ComboBackground->SetItemIndex(index);
    m_engine->CurrentBackgroundIndex = ComboBackground->ItemIndex();
    m_backgrounds->Choose(m_engine->CurrentBackgroundIndex, m_engine->IsRunning);
    m_engine->ResetBackgroundOffset();
}

void TForm1::SelectSpriteKind(int index)
{
    EnsureFramesLoaded();
    ComboSprite->SetItemIndex(index);
    m_engine->CurrentSpriteType = ComboSprite->ItemIndex();
    m_engine->SpawnSprites();
}

void TForm1::UpdatePreview()
{
    ImagePreview->SetPicture(QImage());
    const int background = ComboBackground->ItemIndex();
    const QSize bound = PreviewBound(QSize(FOriginalPanelWidth, FOriginalPanelHeight));
    // The first preview was decoded while the controls were made.
    if (m_earlyPreview.valid())
        m_backgrounds->AdoptPreview(background, std::move(*m_earlyPreview.get()));
    // During a run the panel is hidden and a decode would hold up a frame;
    // the box is filled again when the run stops.
    if (!m_engine->IsRunning) {
        if (ISkImage bg = m_backgrounds->Preview(background, bound))
            ImagePreview->SetPicture(SettingsPreview::BoxPicture(bg));
    }
    // The run picture of the choice is prepared meanwhile, so that Start
    // finds it (from the first frame on; a run started before decodes it).
    if (m_firstFrameShown || m_engine->IsRunning)
        m_backgrounds->Choose(m_engine->IsRunning ? m_engine->CurrentBackgroundIndex : background,
                              m_engine->IsRunning);
    spritepreview->SetPicture(QImage());
    const int kind = ComboSprite->ItemIndex();
    // While the frames are being decoded, the first one of the kind's list is
    // decoded by itself.
    const ISkImage frame = m_frameLoading ? m_frameLoading->First([kind](const FrameLists& lists) {
        return SpriteTypeTable::BaseList(lists, kind);
    })
                                          : SettingsPreview::SpritePicture(m_engine->Frames, kind);
    if (frame)
        spritepreview->SetPicture(SettingsPreview::BoxPicture(frame));
}

QSize TForm1::PreviewBound(QSize designed) const
{
    // The box grows with the panel, at most to the client area (or the screen
    // it will cover): the picture is made large enough for that.
    QSize room = PanelClientSize();
    if (const QScreen* s = screen())
        room = room.expandedTo(s->size());
    const double growth = designed.width() > 0 && designed.height() > 0
                              ? std::max({1.0, double(room.width()) / designed.width(),
                                          double(room.height()) / designed.height()})
                              : 1.0;
    return QSize(qCeil(ImagePreview->width() * growth), qCeil(ImagePreview->height() * growth));
}

void TForm1::cbBackgroundsDrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    painter.fillRect(rect, painter.brush());
    const QFontMetrics fm(painter.font());
    // The text's top-left corner at (left + 4, top + 1).
    painter.drawText(QPoint(rect.left() + 4, rect.top() + 1 + fm.ascent()), ComboBackground->itemText(index));
    if (selected && index != FLastPreviewIndex) {
        FLastPreviewIndex = index;
        UpdatePreview();
    }
}
