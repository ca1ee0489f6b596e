#include "canvas/PixelsAhead.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <system_error>

namespace {

// Platforms whose window pixels are one image in memory, changed only when
// the window is painted or resized.
bool PixelsInPlainMemory()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

}  // namespace

PixelsAhead::PixelsAhead(QWidget& window) : m_window(window)
{
    if (!window.isWindow() || window.isVisible() || !PixelsInPlainMemory())
        return;
    window.winId();  // the platform window, which the pixels belong to
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    store->resize(window.size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    // One write per page, before the paint writes them all.
    uchar* const bits = image->bits();
    const qsizetype bytes = image->sizeInBytes();
    try {
        m_touch = std::thread([bits, bytes] {
            for (qsizetype at = 0; at < bytes; at += 4096)
                bits[at] = 0;
        });
    } catch (const std::system_error&) {
        return;  // the paint touches them itself
    }
    m_started = true;
    window.installEventFilter(this);
}

PixelsAhead::~PixelsAhead()
{
    Wait();
}

void PixelsAhead::Wait()
{
    if (m_touch.joinable())
        m_touch.join();
}

bool PixelsAhead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && m_touch.joinable()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::UpdateRequest || type == QEvent::Hide || type == QEvent::Close) {
            Wait();
            m_window.removeEventFilter(this);
        }
    }
    return false;
}
