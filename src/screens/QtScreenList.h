#pragma once

#include "screens/ViewerScreen.h"

class QScreen;

// The screens the application sees, in QGuiApplication::screens() order.
class QtScreenList : public IScreenList {
public:
    std::vector<ScreenInfo> Screens() const override;
    int Primary() const override;

    // The screen at `index` of Screens(), or nullptr.
    static QScreen* At(int index);
    // The index of `screen` in Screens(), or -1.
    static int IndexOf(const QScreen* screen);
};
