#pragma once

#include "support/FakeDialogs.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

// Recorded messages as FakeDialogs has them, but each box stays open for
// `openMs` in an event loop of its own, as a modal box does: timers, queued
// calls and anything they open go on inside it. Tells how deeply boxes were
// opened inside each other; beyond `depthLimit` a box returns at once, and
// after `boxLimit` boxes every one does, so that a program that stacks them
// ends its test instead of its stack.
class NestedLoopDialogs : public FakeDialogs {
public:
    void ShowMessage(const QString& text) override
    {
        FakeDialogs::ShowMessage(text);
        if (depth >= depthLimit || messages.size() > boxLimit) {
            maxDepth = std::max(maxDepth, depth + 1);
            return;
        }
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        QEventLoop loop;
        QTimer::singleShot(openMs, &loop, &QEventLoop::quit);
        loop.exec();
        --depth;
        if (onClosed)
            onClosed(text);
    }

    int openMs = 20;
    int depth = 0;     // boxes open now
    int maxDepth = 0;  // the most ever open at once
    int depthLimit = 4;
    qsizetype boxLimit = 200;
    std::function<void(const QString&)> onClosed;  // after a box's loop has ended
};
