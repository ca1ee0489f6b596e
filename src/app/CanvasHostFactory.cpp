/*
 * Picks the OpenGL or the raster canvas host for a parent widget. A probe, run at most once per
 * process, tries to make a context current on an offscreen surface; its stored answer settles
 * later requests too.
 */
#include "app/CanvasHostFactory.h"

#include "app/GlCanvasHost.h"
#include "app/RasterCanvasHost.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

bool CanvasHostFactory::OpenGlAvailable()
{
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        // These platforms have no real windows; an OpenGL widget crashes there.
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
            platform == QLatin1String("vnc"))
            return false;
        QOpenGLContext context;
        if (!context.create())
            return false;
        // Takes the format the context really got, since makeCurrent needs a surface compatible
        // with it.
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface))
            return false;
        context.doneCurrent();
        return true;
    }();
    return available;
}

ICanvasHost* CanvasHostFactory::Create(CanvasHostKind kind, CanvasPaintFn paint, QWidget* parent)
{
    // Raster is tested first, so asking for it never starts the probe.
    const bool gl = kind != CanvasHostKind::Raster && OpenGlAvailable();
    if (gl)
        return new GlCanvasHost(std::move(paint), parent);
    return new RasterCanvasHost(std::move(paint), parent);
}
