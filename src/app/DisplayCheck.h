#pragma once

#include <QString>
#include <QStringList>

// Whether there is a display to start on, asked before the application
// object exists (Qt aborts inside its constructor when it finds none).
//
// `platform` is the -platform option (empty: not given). Returns the one
// line to print on stderr before ending with exit code 1 when no platform
// was named (neither -platform nor QT_QPA_PLATFORM) and neither DISPLAY nor
// WAYLAND_DISPLAY is set; empty otherwise.
QString MissingDisplay(const QString& platform);

// While one exists (around the application object's construction), the
// platform plugin's messages are held back; when the plugin fails to start,
// the program ends with exit code 1 and one line on stderr with the
// platform's first message as its reason, instead of Qt's abort. When it
// goes, the held messages are passed on as they came. The line is
// translated when the guard is made, so make it while the translations are
// installed.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(const QString& platform);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
