/*
 * Messages, errors and questions all go through Show, which builds a modal box, centres it on the
 * owner's screen and returns the button pressed. The two file dialogs translate the filter with
 * QtFilter, set their own mode and share Run, which turns a cancelled dialog into an empty result.
 * FollowOwner uses the same centring for dialogs already open when the owner's window has changed
 * screens.
 */
#include "dialogs/QtDialogs.h"

#include "dialogs/NameOnlyIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

void QtDialogs::ShowMessage(const QString& text)
{
    Show(text, Kind::Message);
}

void QtDialogs::ShowError(const QString& text)
{
    Show(text, Kind::Error);
}

bool QtDialogs::AskYesNo(const QString& text)
{
    return Show(text, Kind::Question) == QMessageBox::Yes;
}

QMessageBox::StandardButton QtDialogs::Show(const QString& text, Kind kind)
{
    // The message keeps its CR LF / CR separators for the callers; the box
    // shows them as line breaks.
    QString shown = text;
    // The pair goes first: replacing single CRs before it would turn one CR LF into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(m_owner);
    box.setWindowTitle(QStringLiteral("Siravel 4"));
    if (kind == Kind::Error)
        box.setIcon(QMessageBox::Critical);
    // Without this Qt guesses the format, and a text that looks like markup would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    if (kind == Kind::Question) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("QtDialogs", "Ja"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("QtDialogs", "Nein"));
        box.setDefaultButton(QMessageBox::No);
        // Esc or closing the box thus counts as "Nein", and AskYesNo returns false.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The box has not been shown yet, so it gets its size here; CentreOn reckons with that size.
    box.adjustSize();
    CentreOn(box, OwnersScreen());
    box.exec();
    return box.standardButton(box.clickedButton());
}

QString QtDialogs::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Takes the parts in pairs; a last text without a pattern is ignored. "JSON Profile|*.json"
    // gives "JSON Profile (*.json)", "Alle Dateien|*.*" gives "Alle Dateien (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString pattern = parts[i + 1] == QStringLiteral("*.*") ? QStringLiteral("*") : parts[i + 1];
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        entries.push_back(text.contains(shown) ? text : text + QLatin1Char(' ') + shown);
    }
    return entries.join(QStringLiteral(";;"));
}

QScreen* QtDialogs::OwnersScreen() const
{
    // m_owner turns null by itself when the owner is destroyed, and the primary screen is used
    // then.
    if (m_owner)
        if (QScreen* screen = m_owner->window()->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

void QtDialogs::CentreOn(QWidget& dialog, QScreen* screen)
{
    if (!screen)
        return;
    if (dialog.screen() != screen)
        dialog.setScreen(screen);
    // The frame is used because move() places a window by its frame's corner. A 400 x 200 frame on
    // a free area of 1920 x 1040 at (0, 0) goes to (760, 420).
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}

void QtDialogs::FollowOwner(QWidget& owner)
{
    QScreen* screen = owner.window()->screen();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !qobject_cast<QDialog*>(top))
            continue;
        // Climbs the whole parent chain, so a box whose parent is another dialog is found too;
        // dialogs of other windows stay where they are.
        for (QWidget* up = top->parentWidget(); up; up = up->parentWidget()) {
            if (up == owner.window()) {
                CentreOn(*top, screen);
                break;
            }
        }
    }
}

namespace {

// Qt's own dialog, the same everywhere, with icons and types by name only.
std::optional<QString> Run(QFileDialog& dialog, NameOnlyIcons& icons)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    // An accepted dialog without a file name is treated like a cancelled one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().front();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace

std::optional<QString> QtDialogs::OpenFileName(const QString& initialDir, const QString& filter, const QString& title)
{
    NameOnlyIcons icons;  // outlives the dialog
    QFileDialog dialog(m_owner, title, initialDir, QtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, icons);
}

std::optional<QString> QtDialogs::SaveFileName(const QString& initialDir, const QString& filter,
                                               const QString& defaultExt, const QString& fileName)
{
    NameOnlyIcons icons;
    QFileDialog dialog(m_owner, QString(), initialDir, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultExt);
    // filePath puts a bare name into initialDir and leaves an absolute path as it is.
    if (!fileName.isEmpty())
        dialog.selectFile(QDir(initialDir).filePath(fileName));
    return Run(dialog, icons);
}
