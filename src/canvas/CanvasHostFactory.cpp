/*
 * Decides whether the canvas is drawn through OpenGL or by the raster host, and makes that host.
 * Create asks Choose, which lets NeedsProbe say whether an OpenGL context is worth making; if so,
 * Decide judges the result of Probe, otherwise the choice is raster and OpenGL is not touched.
 * Each choice carries a text with its reason. The probe result is kept for the whole process, so
 * the first call that probes must come once the QGuiApplication exists, on its thread.
 */
#include "canvas/CanvasHostFactory.h"

#include "canvas/GlCanvasHost.h"
#include "canvas/RasterCanvasHost.h"
#include "canvas/RendererKind.h"

#include <QDir>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

// Makes a throwaway context on an offscreen surface just to read the renderer's name. Only the
// full run sets Available; each early return leaves a Problem text instead, which Decide puts into
// its reason.
OpenGlProbe ProbeOpenGl()
{
    OpenGlProbe probe;
    const QString platform = QGuiApplication::platformName();
    // These platforms have no real windows; an OpenGL widget crashes there.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        platform == QLatin1String("vnc")) {
        probe.Problem = QStringLiteral("no OpenGL windows on platform '%1'").arg(platform);
        return probe;
    }
    QOpenGLContext context;
    if (!context.create()) {
        probe.Problem = QStringLiteral("no OpenGL context could be created");
        return probe;
    }
    QOffscreenSurface surface;
    // The surface takes the format the context really got, and before create(), since a context
    // can only be made current on a surface of a compatible format.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        probe.Problem = QStringLiteral("the OpenGL context could not be made current");
        return probe;
    }
    // glGetString needs the current context and may give null; the name is copied into a QString
    // before the context is released.
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    probe.Renderer = QString::fromUtf8(renderer ? renderer : "").trimmed();
    context.doneCurrent();
    probe.Available = true;
    return probe;
}

QString RendererPhrase(const OpenGlProbe& probe)
{
    return probe.Renderer.isEmpty() ? QStringLiteral("OpenGL renderer unknown")
                                    : QStringLiteral("OpenGL renderer '%1'").arg(probe.Renderer);
}

}  // namespace

const OpenGlProbe& CanvasHostFactory::Probe()
{
    // Runs once, on the first call; later calls get the same result without making another
    // context.
    static const OpenGlProbe probe = ProbeOpenGl();
    return probe;
}

// Works on its arguments alone. A software renderer rules OpenGL out only under Auto; when OpenGL
// is asked for, any available renderer is taken, and raster is the fallback if there is none.
CanvasChoice CanvasHostFactory::Decide(CanvasHostKind kind, const OpenGlProbe& probe)
{
    const QString raster = QStringLiteral("canvas raster (%1)");
    const QString opengl = QStringLiteral("canvas opengl (%1)");
    switch (kind) {
    case CanvasHostKind::Raster:
        return {false, raster.arg(QStringLiteral("asked for"))};
    case CanvasHostKind::OpenGL:
        if (!probe.Available)
            return {false, raster.arg(QStringLiteral("OpenGL asked for, but ") + probe.Problem)};
        return {true, opengl.arg(QStringLiteral("asked for; ") + RendererPhrase(probe))};
    case CanvasHostKind::Auto:
        break;
    }
    if (!probe.Available)
        return {false, raster.arg(probe.Problem)};
    if (IsSoftwareRenderer(probe.Renderer))
        return {false, raster.arg(RendererPhrase(probe) + QStringLiteral(" is a software rasteriser"))};
    return {true, opengl.arg(RendererPhrase(probe) + QStringLiteral(" is a hardware renderer"))};
}

bool CanvasHostFactory::GraphicsDevicePresent(const QString& devRoot)
{
#if defined(Q_OS_LINUX)
    const QDir dev(devRoot);
    const QDir dri(dev.filePath(QStringLiteral("dri")));
    // Device nodes are neither plain files nor folders, so QDir lists them only with the System
    // filter.
    const QDir::Filters nodes = QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    // The digit in the pattern matters: nvidia0 counts as a graphics device, while the control
    // node nvidiactl alone does not.
    return !dri.entryList({QStringLiteral("card*"), QStringLiteral("renderD*")}, nodes).isEmpty() ||
           !dev.entryList({QStringLiteral("nvidia[0-9]*"), QStringLiteral("dxg")}, nodes).isEmpty();
#else
    (void)devRoot;
    // Elsewhere there are no such nodes to look for, so Auto goes on to the probe.
    return true;
#endif
}

bool CanvasHostFactory::NeedsProbe(CanvasHostKind kind, const QString& devRoot)
{
    switch (kind) {
    case CanvasHostKind::Raster: return false;
    // Asked for by name, OpenGL is tried even without a device node, as Decide accepts a software
    // renderer then.
    case CanvasHostKind::OpenGL: return true;
    case CanvasHostKind::Auto: break;
    }
    return GraphicsDevicePresent(devRoot);
}

CanvasChoice CanvasHostFactory::Choose(CanvasHostKind kind, const QString& devRoot)
{
    if (NeedsProbe(kind, devRoot))
        return Decide(kind, Probe());
    // Auto gets here only when no device node was found. The single arg() fills both %1 places, so
    // /dev gives "/dev/dri or /dev/nvidia*".
    if (kind == CanvasHostKind::Auto)
        return {false, QStringLiteral("canvas raster (no graphics device in %1/dri or %1/nvidia*: OpenGL could "
                                      "only be drawn by the CPU)")
                           .arg(QDir::cleanPath(devRoot))};
    // Only Raster is left, for which Decide never looks at the probe, so an empty one will do.
    return Decide(kind, OpenGlProbe{});
}

ICanvasHost* CanvasHostFactory::Create(CanvasHostKind kind, CanvasPaintFn paint, QWidget* parent)
{
    if (Choose(kind).OpenGL)
        return new GlCanvasHost(std::move(paint), parent);
    return new RasterCanvasHost(std::move(paint), parent);
}
