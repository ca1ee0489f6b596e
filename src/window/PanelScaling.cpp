/*
 * Plain arithmetic that fits the panel to a client area: a percentage, its use on one length, and
 * the centred position.
 */
#include "window/PanelScaling.h"

#include <algorithm>
#include <cmath>

namespace PanelScaling {

int ScaleMultiplier(int clientW, int clientH, int designW, int designH)
{
    if (designW <= 0 || designH <= 0)
        return 0;
    const double ratioW = static_cast<double>(clientW) / designW;
    const double ratioH = static_cast<double>(clientH) / designH;
    // For 1920 x 1080 over a design of 960 x 600: min(2, 1.8) * 0.95 = 1.71, so M is 171.
    const double factor = std::min(ratioW, ratioH) * 0.95;
    if (!(factor > 0.1))
        return 0;
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(factor * 100.0));
}

int Scaled(int v, int m)
{
    const long long p = static_cast<long long>(v) * m;
    // v = 5, M = 150: (750 + 50) / 100 = 8; v = -5 gives -8.
    const long long q = (p >= 0 ? p + 50 : p - 50) / 100;
    return static_cast<int>(q);
}

QPoint CentredPos(int clientW, int clientH, int panelW, int panelH)
{
    // C++ integer division truncates toward zero.
    return {(clientW - panelW) / 2, (clientH - panelH) / 2};
}

}  // namespace PanelScaling
