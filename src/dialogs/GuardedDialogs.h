#pragma once

#include "dialogs/IDialogs.h"

#include <functional>

// Passes every message, question and file dialog on to `inner` and tells
// its owner when the first of them opens and when the last has closed. A
// modal box runs an event loop of its own, so whatever runs from timers and
// queued calls would otherwise go on behind it (frames of a run among them):
// the owner pauses that while a box is open. A dialog opened from inside
// another one (a message from a file dialog) counts with the outer one.
class GuardedDialogs : public IDialogs {
public:
    struct Hooks {
        std::function<void()> Opening;  // before the outermost dialog opens
        std::function<void()> Closed;   // after it has closed
    };
    GuardedDialogs(IDialogs& inner, Hooks hooks) : m_inner(inner), m_hooks(std::move(hooks)) {}

    // A dialog of this program is open now.
    bool Open() const { return m_depth > 0; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override;
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;

private:
    // Runs `show` between the hooks.
    template <typename Show>
    auto Guarded(Show&& show);

    IDialogs& m_inner;
    Hooks m_hooks;
    int m_depth = 0;  // dialogs open, one inside the other
};
