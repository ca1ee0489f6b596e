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
    // The dialogs that show; until they are given, messages are gathered too.
    void SetInner(std::unique_ptr<IDialogs> inner) { m_inner = std::move(inner); }
    IDialogs* Inner() const { return m_inner.get(); }

    // Makes sure of the profile folder as soon as the event loop runs; once
    // `form` has painted its first frame (and its record has begun to open),
    // waits until the record is open or has failed and shows what went wrong
    // since the start in one error box. Error boxes are gathered until then.
    void CheckAfterFirstFrame(TForm1& form);

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override;
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;

private:
    void Check(TForm1& form);

    std::unique_ptr<IDialogs> m_inner;
    bool m_gathering = true;
    QStringList m_gathered;
};
