#pragma once

#include <QSize>

#include <functional>

class QPainter;
class QWidget;

// Paints the whole canvas of `size` pixels with an active painter whose
// coordinates are canvas pixels, origin top-left, no transform.
using CanvasPaintFn = std::function<void(QPainter&, QSize)>;

// The widget that shows the scene and fills the main window. Both kinds of
// host paint through the same CanvasPaintFn.
class ICanvasHost {
public:
    virtual ~ICanvasHost() = default;
    virtual QWidget* Widget() = 0;
    // Repaints at once: the paint function has run when this returns (for a
    // widget that is shown).
    virtual void Redraw() = 0;
    virtual bool IsOpenGL() const = 0;
};
