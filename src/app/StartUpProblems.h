#pragma once

#include "dialogs/IDialogs.h"

#include <QStringList>

#include <memory>

class TForm1;

// The window's dialogs, with the error boxes of the program's start gathered
// into one: a home that cannot be written makes both the profile folder and
// the record fail, and the operator gets one box naming both problems
// instead of two stacked on each other. Outside the start everything goes to
// the dialogs given by SetInner as it comes.
class StartUpProblems : public IDialogs {
public:
    // The dialogs that show; until they are given, errors are gathered.
    void SetInner(std::unique_ptr<IDialogs> inner) { m_inner = std::move(inner); }
    IDialogs* Inner() const { return m_inner.get(); }

    // Once `form` has painted its first frame (and its record has begun to
    // open): makes sure of the profile folder, waits until the record is
    // open or has failed, and shows what went wrong in one error box.
    void CheckAfterFirstFrame(TForm1& form);
    // What CheckAfterFirstFrame does once the first frame is there.
    void Check(TForm1& form);

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override;
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;

private:
    std::unique_ptr<IDialogs> m_inner;
    bool m_gathering = false;
    QStringList m_gathered;
};
