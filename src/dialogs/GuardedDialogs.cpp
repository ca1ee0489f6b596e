/*
 * Every dialog call runs through Guarded, which counts the open ones in m_depth and calls the
 * hooks only when that count leaves 0 and when it returns there.
 */
#include "dialogs/GuardedDialogs.h"

template <typename Show>
auto GuardedDialogs::Guarded(Show&& show)
{
    // A message shown from inside a file dialog takes the depth from 1 to 2 and back, and neither
    // hook runs.
    if (m_depth++ == 0 && m_hooks.Opening)
        m_hooks.Opening();
    // Closed also when the dialog throws, so that nothing stays paused.
    struct Leave {
        GuardedDialogs& self;
        ~Leave()
        {
            // Lowered before the hook, so Open() is already false while Closed runs.
            if (--self.m_depth == 0 && self.m_hooks.Closed)
                self.m_hooks.Closed();
        }
    } leave{*this};
    return show();
}

void GuardedDialogs::ShowMessage(const QString& text)
{
    Guarded([&] { m_inner.ShowMessage(text); });
}

void GuardedDialogs::ShowError(const QString& text)
{
    Guarded([&] { m_inner.ShowError(text); });
}

bool GuardedDialogs::AskYesNo(const QString& text)
{
    return Guarded([&] { return m_inner.AskYesNo(text); });
}

std::optional<QString> GuardedDialogs::OpenFileName(const QString& initialDir, const QString& filter,
                                                    const QString& title)
{
    return Guarded([&] { return m_inner.OpenFileName(initialDir, filter, title); });
}

std::optional<QString> GuardedDialogs::SaveFileName(const QString& initialDir, const QString& filter,
                                                    const QString& defaultExt, const QString& fileName)
{
    return Guarded([&] { return m_inner.SaveFileName(initialDir, filter, defaultExt, fileName); });
}
