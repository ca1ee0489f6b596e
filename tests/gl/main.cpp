#include <gtest/gtest.h>

#include <QApplication>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// Mesa unloads its DRI driver when the last OpenGL context goes at exit; what
// the driver still holds then shows up as leaks from an unknown module in
// sanitizer builds. Pinning the loaded driver keeps it mapped until exit.
void PinOpenGlDrivers()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

// Runs on a real X display (xvfb-run), where OpenGL is available through
// Mesa's software rasteriser.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv("QT_SCALE_FACTOR");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    PinOpenGlDrivers();
    return result;
}
