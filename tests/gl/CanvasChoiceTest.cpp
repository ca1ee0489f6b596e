#include "app/CanvasHostFactory.h"
#include "app/RendererKind.h"

#include <gtest/gtest.h>

namespace {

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
    const OpenGlProbe hardware{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {}};
    const OpenGlProbe software{true, "llvmpipe (LLVM 15.0.6, 256 bits)", {}};
    const OpenGlProbe none{false, {}, "no OpenGL windows on platform 'offscreen'"};
    struct Case {
        CanvasHostKind kind;
        const OpenGlProbe& probe;
        bool openGl;
        const char* summary;
    };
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

// This program runs under Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE).
TEST(CanvasHostFactory, AutoGivesRasterUnderTheSoftwareRasteriser)
{
    const CanvasChoice choice = CanvasHostFactory::Choose(CanvasHostKind::Auto);
    EXPECT_FALSE(choice.OpenGL);
    EXPECT_TRUE(choice.Summary.contains("llvmpipe")) << choice.Summary.toStdString();
    EXPECT_TRUE(CanvasHostFactory::Choose(CanvasHostKind::OpenGL).OpenGL);
}

}  // namespace
