#pragma once

#include "canvas/ICanvasHost.h"

#include <QString>

class QWidget;

enum class CanvasHostKind {
    Auto,    // OpenGL where a hardware renderer draws it, raster otherwise
    Raster,
    OpenGL,  // OpenGL wherever it is available, a software rasteriser too
};

// What the platform offers for OpenGL.
struct OpenGlProbe {
    bool Available = false;  // an OpenGL context can be made current and widgets can show it
    QString Renderer;        // GL_RENDERER of that context; empty when not available
    QString Problem;         // why it is not available, in words; empty when it is
};

// The host to make, and why, as a phrase for the start-up line such as
// "canvas raster (OpenGL renderer 'llvmpipe' is a software rasteriser)".
struct CanvasChoice {
    bool OpenGL = false;
    QString Summary;
};

class CanvasHostFactory {
public:
    // The platform's OpenGL, found once and kept: not a platform without
    // windows (offscreen, minimal), a context that can be created and made
    // current, and its renderer string. Needs a QGuiApplication.
    static const OpenGlProbe& Probe();
    static bool OpenGlAvailable() { return Probe().Available; }

    // The choice for `kind` given what `probe` found; no platform access.
    // Auto takes OpenGL only where it is available and its renderer is not a
    // software rasteriser (RendererKind.h); OpenGL asked for where it is not
    // available gives raster.
    static CanvasChoice Decide(CanvasHostKind kind, const OpenGlProbe& probe);
    // Whether a graphics device that a hardware OpenGL driver draws through
    // is there: on Linux a node under `devRoot` (the DRM nodes dri/card* and
    // dri/renderD*, NVIDIA's nvidia0.., WSL's dxg). Without one, OpenGL can
    // only be drawn by the CPU. Elsewhere always true (left to the probe).
    static bool GraphicsDevicePresent(const QString& devRoot = QStringLiteral("/dev"));
    // Whether Choose(kind) looks at the probe: Raster never does (a context
    // costs start-up time), Auto not where no graphics device is there.
    static bool NeedsProbe(CanvasHostKind kind, const QString& devRoot = QStringLiteral("/dev"));
    // Decide over this platform's probe, or raster without one where
    // NeedsProbe says so.
    static CanvasChoice Choose(CanvasHostKind kind, const QString& devRoot = QStringLiteral("/dev"));

    // A new host of the kind Choose(kind) names, as a child of `parent`
    // (which owns it).
    static ICanvasHost* Create(CanvasHostKind kind, CanvasPaintFn paint, QWidget* parent);
};
