#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>
#include <QString>

// A font for measuring and drawing single lines of text, sizes in pixels.
// Needs a running QGuiApplication. Keeps the layout of the text it last
// handled, so drawing and measuring the same text again lays nothing out.
class SkFont {
public:
    // `family` at `pixelSize` px, horizontal scale 1, no skew.
    explicit SkFont(const QString& family = QStringLiteral("DejaVu Sans"), int pixelSize = 24);

    // Advance width of `text` in pixels, as SkCanvas::DrawSimpleText draws it.
    float MeasureText(const QString& text) const;

    // Distance from the top of a line to its baseline, pixels.
    float Ascent() const { return static_cast<float>(m_metrics.ascent()); }

    const QFont& Font() const { return m_font; }

    // `text` laid out for drawing with this font; valid until the next call
    // with another text.
    const QStaticText& Layout(const QString& text) const;

private:
    void cache(const QString& text) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    mutable bool m_hasCache = false;
    mutable QString m_cachedText;
    mutable float m_cachedAdvance = 0;
    mutable QStaticText m_cachedLayout;
};
