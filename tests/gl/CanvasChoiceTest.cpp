/*
 * Checks how the program settles on an OpenGL or a raster canvas, from the smallest decision up. A
 * renderer's name is first sorted into software or hardware, Decide then turns a wanted kind and a
 * probe result into a choice with a one-line reason, and a look through a device folder tells
 * whether probing is worthwhile. Choose joins these steps, so the last two tests run it against a
 * made-up device folder and a real OpenGL context. The earlier tests work on fixed data, while
 * those two depend on the OpenGL environment they are started in.
 */
#include "canvas/CanvasHostFactory.h"
#include "canvas/RendererKind.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>

namespace {

// Matching ignores case and finds a name nested inside another: "zink Vulkan 1.3(llvmpipe ...)" is
// software because of the inner llvmpipe. A bare "LLVM" must not count, or the AMD and SVGA3D
// entries would turn into software. An empty or blank name counts as software, so an unknown
// renderer does not win the OpenGL canvas.
TEST(RendererKind, TellsSoftwareRasterisersFromHardware)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Apple Software Renderer", true},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"GDI Generic", true},
        {"", true},
        {"   ", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // radeonsi compiles its shaders with LLVM, which says nothing about who draws.
        {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", false},
        {"D3D12 (NVIDIA GeForce GTX 1080)", false},
        {"Mali-G78", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRenderer(QString::fromUtf8(c.renderer)), c.software) << "'" << c.renderer << "'";
}

TEST(CanvasHostFactory, DecidesFromTheKindAndWhatOpenGlOffers)
{
    // A probe holds whether OpenGL can be used, the renderer's name, and the reason when it
    // cannot; the reason reappears word for word in the summary.
    const OpenGlProbe hardware{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {}};
    const OpenGlProbe software{true, "llvmpipe (LLVM 15.0.6, 256 bits)", {}};
    const OpenGlProbe none{false, {}, "no OpenGL windows on platform 'offscreen'"};
    struct Case {
        CanvasHostKind kind;
        // A reference, so the three probes above must outlive the table.
        const OpenGlProbe& probe;
        bool openGl;
        const char* summary;
    };
    // Auto follows the renderer, while an explicit kind overrules it: OpenGL with llvmpipe still
    // gives OpenGL. Only a failed probe turns an explicit OpenGL into raster, and the summary then
    // says that it had been asked for.
    const Case cases[] = {
        {CanvasHostKind::Auto, hardware, true,
         "canvas opengl (OpenGL renderer 'Mesa Intel(R) UHD Graphics 620 (KBL GT2)' is a hardware renderer)"},
        {CanvasHostKind::Auto, software, false,
         "canvas raster (OpenGL renderer 'llvmpipe (LLVM 15.0.6, 256 bits)' is a software rasteriser)"},
        {CanvasHostKind::Auto, none, false, "canvas raster (no OpenGL windows on platform 'offscreen')"},
        {CanvasHostKind::OpenGL, software, true,
         "canvas opengl (asked for; OpenGL renderer 'llvmpipe (LLVM 15.0.6, 256 bits)')"},
        {CanvasHostKind::OpenGL, none, false,
         "canvas raster (OpenGL asked for, but no OpenGL windows on platform 'offscreen')"},
        {CanvasHostKind::Raster, hardware, false, "canvas raster (asked for)"},
    };
    for (const Case& c : cases) {
        const CanvasChoice choice = CanvasHostFactory::Decide(c.kind, c.probe);
        EXPECT_EQ(choice.OpenGL, c.openGl) << c.summary;
        EXPECT_EQ(choice.Summary.toStdString(), c.summary);
    }
}

// A stand-in for /dev holding the given entries ("dri/" a folder).
class DevFolder {
public:
    explicit DevFolder(std::initializer_list<const char*> entries)
    {
        for (const char* entry : entries) {
            const QString path = m_dir.filePath(QString::fromUtf8(entry));
            // The trailing slash is all that tells a folder from a file. mkpath makes the parents
            // too, so "dri/by-path/" yields both levels.
            if (path.endsWith('/'))
                QDir().mkpath(path);
            else {
                // Opening a file for writing does not make its folder, so "dri/card0" needs "dri"
                // first. The unnamed QFile closes at the end of its statement and leaves an empty
                // ordinary file, which is enough because the check accepts it as a node.
                QDir().mkpath(QFileInfo(path).path());
                QFile(path).open(QIODevice::WriteOnly);
            }
        }
    }
    QString Path() const { return m_dir.path(); }

private:
    // Removes the tree when it is destroyed, so a DevFolder has to live as long as its Path() is
    // in use.
    QTemporaryDir m_dir;
};

TEST(CanvasHostFactory, FindsTheNodesOfAGraphicsDevice)
{
    struct Case {
        std::initializer_list<const char*> entries;
        bool present;
    };
    // A "dri" folder alone proves nothing, nor do the control nodes nvidiactl and nvidia-modeset;
    // a card, a render node, a numbered nvidia node or dxg does.
    const Case cases[] = {
        {{}, false},
        {{"dri/"}, false},
        {{"dri/by-path/", "nvidiactl", "nvidia-modeset", "null"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"dxg"}, true},
    };
    for (const Case& c : cases) {
        const DevFolder dev(c.entries);
        std::string names;
        for (const char* e : c.entries)
            names += std::string(e) + " ";
        EXPECT_EQ(CanvasHostFactory::GraphicsDevicePresent(dev.Path()), c.present) << "with " << names;
    }
}

// This program runs under Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE).
TEST(CanvasHostFactory, AutoGivesRasterUnderTheSoftwareRasteriser)
{
    // The render node lets Auto get as far as probing. Without it the summary would give the
    // missing device as the reason and never name llvmpipe.
    const DevFolder withDevice({"dri/renderD128"});
    const CanvasChoice choice = CanvasHostFactory::Choose(CanvasHostKind::Auto, withDevice.Path());
    EXPECT_FALSE(choice.OpenGL);
    EXPECT_TRUE(choice.Summary.contains("llvmpipe")) << choice.Summary.toStdString();
    EXPECT_TRUE(CanvasHostFactory::Choose(CanvasHostKind::OpenGL, withDevice.Path()).OpenGL);
}

// Without a graphics device Auto does not ask OpenGL at all; OpenGL asked
// for is still given where a context can be made.
TEST(CanvasHostFactory, AutoWithoutAGraphicsDeviceGivesRasterUnprobed)
{
    const DevFolder none({"dri/", "null"});
    // Raster needs no probe whatever the folder holds, and Auto needs none here for want of a
    // device; an explicit OpenGL is probed regardless.
    EXPECT_FALSE(CanvasHostFactory::NeedsProbe(CanvasHostKind::Auto, none.Path()));
    EXPECT_FALSE(CanvasHostFactory::NeedsProbe(CanvasHostKind::Raster, none.Path()));
    EXPECT_TRUE(CanvasHostFactory::NeedsProbe(CanvasHostKind::OpenGL, none.Path()));
    const CanvasChoice choice = CanvasHostFactory::Choose(CanvasHostKind::Auto, none.Path());
    EXPECT_FALSE(choice.OpenGL);
    // The reason names the folder that was searched, not a fixed /dev; arg() fills both %1 places
    // with the one path.
    EXPECT_EQ(choice.Summary,
              QStringLiteral("canvas raster (no graphics device in %1/dri or %1/nvidia*: OpenGL could only be "
                             "drawn by the CPU)")
                  .arg(none.Path()));
    EXPECT_TRUE(CanvasHostFactory::Choose(CanvasHostKind::OpenGL, none.Path()).OpenGL);
}

}  // namespace
