/*
 * Tells software renderers from hardware ones by a case-insensitive substring search, so a known
 * part inside a longer layered name is found as well.
 */
#include "canvas/RendererKind.h"

#include <QStringView>

#include <array>

bool IsSoftwareRenderer(const QString& renderer)
{
    static constexpr std::array<QStringView, 7> kSoftwareParts = {
        u"llvmpipe", u"softpipe", u"swrast", u"software", u"swiftshader", u"basic render driver", u"gdi generic",
    };
    if (renderer.trimmed().isEmpty())
        return true;
    for (QStringView part : kSoftwareParts)
        if (renderer.contains(part, Qt::CaseInsensitive))
            return true;
    return false;
}
