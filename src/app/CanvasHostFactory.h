#pragma once

#include "app/ICanvasHost.h"

class QWidget;

enum class CanvasHostKind {
    Auto,    // OpenGL where it is available, raster otherwise
    Raster,
    OpenGL,
};

class CanvasHostFactory {
public:
    // True when the platform can show OpenGL widgets: not a platform without
    // windows (offscreen, minimal), and an OpenGL context can be created and
    // made current. Needs a QGuiApplication.
    static bool OpenGlAvailable();

    // A new host as a child of `parent` (which owns it). OpenGL asked for
    // where it is not available gives a raster host.
    static ICanvasHost* Create(CanvasHostKind kind, CanvasPaintFn paint, QWidget* parent);
};
