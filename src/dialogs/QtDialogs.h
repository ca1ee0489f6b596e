#pragma once

#include "dialogs/IDialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QScreen;

// The program's dialogs: real modal message boxes and file dialogs, owned by
// `owner` (the main window) when it is given. Boxes are centred on the
// screen the owner is on (else the primary one), file dialogs over the
// owner. The file dialogs are Qt's own, and they never open a file they
// list (NameOnlyIcons.h).
class QtDialogs : public IDialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : m_owner(owner) {}
    // The window that owns the boxes from now on.
    void SetOwner(QWidget* owner) { m_owner = owner; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override;
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;

    // "Text|Pattern|Text|Pattern" as Qt's filter list: "Text (Pattern)" per
    // pair, the pattern left out where the text already shows it. "*.*"
    // matches every file, as it does where such filters come from; here
    // that is "*" (a file without a dot matches no "*.*").
    static QString QtFilter(const QString& filter);

    // Moves every dialog shown over `owner`'s window (one over another such
    // dialog too) to the centre of the screen that window is on now: a
    // dialog follows the window when its screen goes.
    static void FollowOwner(QWidget& owner);
    // `dialog` centred on the area of `screen` that windows may use.
    static void CentreOn(QWidget& dialog, QScreen* screen);

private:
    // The box with `text`, centred on the owner's screen; the button it was closed with.
    enum class Kind { Message, Error, Question };
    QMessageBox::StandardButton Show(const QString& text, Kind kind);
    QScreen* OwnersScreen() const;

    QPointer<QWidget> m_owner;
};
