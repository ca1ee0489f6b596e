/*
 * Measures and lays out text through a one-entry cache: a new text in either query computes both
 * advance and layout.
 */
#include "engine/SkFont.h"

namespace {

QFont makeFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStretch(QFont::Unstretched);
    font.setItalic(false);
    return font;
}

}  // namespace

// m_metrics is built from m_font, so m_font must stay declared first.
SkFont::SkFont(const QString& family, int pixelSize)
    : m_font(makeFont(family, pixelSize)), m_metrics(m_font)
{
    m_cachedLayout.setTextFormat(Qt::PlainText);
}

void SkFont::cache(const QString& text) const
{
    // Without the flag, an empty first text would match the initial m_cachedText and skip
    // preparing the layout.
    if (m_hasCache && text == m_cachedText)
        return;
    m_cachedText = text;
    m_cachedAdvance = static_cast<float>(m_metrics.horizontalAdvance(text));
    m_cachedLayout.setText(text);
    m_cachedLayout.prepare(QTransform(), m_font);
    m_hasCache = true;
}

float SkFont::MeasureText(const QString& text) const
{
    cache(text);
    return m_cachedAdvance;
}

const QStaticText& SkFont::Layout(const QString& text) const
{
    cache(text);
    return m_cachedLayout;
}
