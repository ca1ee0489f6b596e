#pragma once

#include <QPoint>

// The one-time scaling of the settings panel to the screen and its centring.
// All sizes in window pixels.
namespace PanelScaling {

// The multiplier M of the scaling by M/100 for a client area of
// clientW x clientH and a panel designed at designW x designH:
// M = Round(min(clientW / designW, clientH / designH) * 0.95 * 100), halves
// to even. 0 when the factor is 0.1 or less (the panel is not scaled) or a
// design size is not positive.
int ScaleMultiplier(int clientW, int clientH, int designW, int designH);

// v * M / 100 rounded to the nearest whole number, halves away from zero.
int Scaled(int v, int m);

// Top-left corner that centres a panel of panelW x panelH in the client
// area: (client - panel) div 2 per axis, truncating toward zero, negative
// when the panel is larger.
QPoint CentredPos(int clientW, int clientH, int panelW, int panelH);

}  // namespace PanelScaling
