/*
 * Replaces the real screen list and the stored screen name with plain public fields that a test
 * can set before or between calls and read afterwards.
 */
#pragma once

#include "screens/ViewerScreen.h"

// A screen list and a memory the test sets.
class FakeScreenList : public IScreenList {
public:
    std::vector<ScreenInfo> Screens() const override { return screens; }
    int Primary() const override { return primary; }
    std::vector<ScreenInfo> screens;
    int primary = 0;
};

class FakeScreenMemory : public IScreenMemory {
public:
    QString Load() const override { return name; }
    void Save(const QString& n) override
    {
        name = n;
        ++saves;
    }
    QString name;
    int saves = 0;
};
