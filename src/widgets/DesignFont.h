// Widgets: the panel's controls as designed (combo boxes, radio groups, picture boxes, spin edits, check boxes), the design font, and a widget's first paint awaited.
#pragma once

#include <QFont>
#include <QString>

// A font of the design's `family` when it is installed, otherwise of
// `substitute` at `substituteStretch` percent of its width, so that texts
// keep the widths they were designed for. Sizes in pixels, so that windows
// look the same at any logical DPI.
QFont DesignFont(const QString& family, const QString& substitute, int pixelSize, bool bold = false,
                 int substituteStretch = QFont::Unstretched);
