// Dialogs: the program's messages, questions and file dialogs.
#pragma once

#include <QString>

#include <optional>

// Messages to the user and the file dialogs, all modal: the caller waits
// until the user has answered. Tests read what would have been shown and
// give the answers.
class IDialogs {
public:
    virtual ~IDialogs() = default;

    // A box with `text` and one OK button, centred on the screen the
    // program's window is on. Lines may be separated by CR LF or by a single
    // CR.
    virtual void ShowMessage(const QString& text) = 0;

    // An error that ended an action (a file that could not be read or
    // written, a sequence value of the wrong kind): the platform's error
    // box with `text`. By default an ordinary message.
    virtual void ShowError(const QString& text) { ShowMessage(text); }

    // A question with the buttons "Ja" and "Nein", "Nein" chosen beforehand
    // (Enter keeps it, Esc answers it): true only when the user answered
    // "Ja". Lines separated as for ShowMessage.
    virtual bool AskYesNo(const QString& text) = 0;

    // A file to open, starting in `initialDir`. `filter` lists pairs of a
    // shown text and a pattern, all separated by '|', e.g.
    // "JSON Profile|*.json" or "Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*".
    // `title` empty: the platform's own. Empty result when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                                const QString& title = QString()) = 0;

    // A file to save to, with `filter` as above; `defaultExt` (without dot)
    // is appended when the name has none; `fileName` is the proposed name.
    // An existing file is replaced without asking. Empty when cancelled.
    virtual std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter,
                                                const QString& defaultExt, const QString& fileName) = 0;
};
