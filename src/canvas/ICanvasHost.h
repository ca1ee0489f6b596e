// Canvas hosts: the widget the scene is drawn in, through OpenGL or into memory, and the choice between them.
#pragma once

#include <QSize>

#include <functional>

class QImage;
class QPainter;
class QWidget;

// Paints the whole canvas of `size` device pixels with an active painter
// whose coordinates are the screen's physical pixels, origin top-left: the
// painter's device is `size` large at a pixel ratio of 1 and no transform
// scales what is drawn, whatever the display scale.
using CanvasPaintFn = std::function<void(QPainter&, QSize)>;

// Where the pictures of painted frames go (the console's live picture).
// `Wanted` is asked once per frame; when it says yes, `Take` gets the
// frame's picture without the frame copying it: the raster host's own
// picture of the frame (implicitly shared; the host paints the next ones
// elsewhere while it is held), the OpenGL host's picture scaled to `Width`
// pixels on the graphics card and read back without waiting, handed over
// at the frame after. Both run on the window's thread and must not wait.
struct FrameTap {
    std::function<bool()> Wanted;
    std::function<void(const QImage&)> Take;
    int Width = 640;
};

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
    // The canvas in physical pixels: the widget's size times its device
    // pixel ratio, rounded; the size the paint function receives.
    virtual QSize DeviceSize() const = 0;
    // Pictures of the frames from now on go to `tap`; an empty one: nowhere.
    virtual void SetFrameTap(FrameTap tap) = 0;
};
