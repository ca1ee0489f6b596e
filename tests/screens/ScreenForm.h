#pragma once

#include "ScreenFakes.h"
#include "window/FormFixture.h"

#include <QGuiApplication>

// The window on the two screens of this program, placed on them as the
// program does, with a screen memory the test sets; fakes for the rest.
class ScreenForm : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        seams.Canvas = nullptr;
        seams.ScreenMemory = &memory;
    }

    FakeScreenMemory memory;
};
