#pragma once

#include <QString>

// Whether an OpenGL renderer string (the driver's GL_RENDERER) names a
// software rasteriser: OpenGL drawn by the CPU, which paints the canvas
// slower and with far more CPU time than the raster paint engine does.
// Matched case-insensitively against a small list of known parts:
//   "llvmpipe", "softpipe", "swrast"  Mesa's software drivers (also inside
//                                     layered names such as "zink (llvmpipe ...)")
//   "software"                        "Software Rasterizer", "Apple Software Renderer"
//   "swiftshader"                     the CPU Vulkan/GLES behind some ANGLE builds
//   "basic render driver"             the Windows fallback adapter (WARP)
//   "gdi generic"                     the Windows OpenGL 1.1 fallback
// Paravirtual GPUs that hand the drawing to the host's graphics card
// ("SVGA3D; build: RELEASE; LLVM;", "virgl") count as hardware.
// An empty string (the renderer could not be read) counts as software: no
// hardware renderer has been shown to be there.
bool IsSoftwareRenderer(const QString& renderer);
