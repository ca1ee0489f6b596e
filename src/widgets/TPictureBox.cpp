#include "widgets/TPictureBox.h"

#include "assets/SettingsPreview.h"

#include <QPainter>

TPictureBox::TPictureBox(Mode mode, QWidget* parent) : QWidget(parent), m_mode(mode) {}

void TPictureBox::SetPicture(QImage picture)
{
    // Pixels still shared with another picture stay shared: the box never
    // writes them, and a write to the other one copies them first.
    m_picture = std::move(picture);
    update();
}

QRect TPictureBox::PictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (m_mode == Mode::Stretch)
        return rect();
    return SettingsPreview::FitRect(size(), m_picture.size());
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    const QRect target = PictureRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
