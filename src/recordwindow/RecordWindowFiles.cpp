/*
 * Exports the listed runs, writes the PDF report and removes damaged copies of the record, each
 * with its questions and messages. Export and report share one path: AskFileName saves pending
 * edits and asks for the target, MayReplace asks about files already there, then the writer runs
 * and its result is shown. Both take the runs listed in the table, not just the selected ones. The
 * damaged copies go their own way through m_damaged, which ShowDamagedCopies refills from the
 * disk.
 */
#include "recordwindow/RecordWindow.h"

#include "dialogs/IDialogs.h"
#include "recordwindow/DamagedCopies.h"
#include "recordwindow/RecordReport.h"
#include "recordwindow/RecordTexts.h"
#include "record/RecordCsv.h"
#include "record/RecordStore.h"
#include "record/RecordWorkbook.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

// What the record window writes and erases on the disk: the export, the
// report, and the damaged copies of the record beside it.

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The folder of the last export or report, in the user's settings (as the
// screen chosen for the patient's view).
const QString kSettingsName = QStringLiteral("siravel4");
const QString kLastFolderKey = QStringLiteral("record/exportFolder");

// The check for empty text covers a setting that was never stored.
bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

QString RecordWindow::SuggestedFolder() const
{
    // The same name serves as organisation and application. A remembered folder that has since
    // gone fails the check below and the next choice is tried.
    const QString last = QSettings(kSettingsName, kSettingsName).value(kLastFolderKey).toString();
    if (IsFolder(last))
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return IsFolder(documents) ? documents : QDir::homePath();
}

std::optional<QString> RecordWindow::AskFileName(const QString& filter, const QString& extension)
{
    // Export reads from the store, so text still waiting for SaveTimer has to be there first.
    SaveEdits();
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const std::optional<QString> path =
        m_dialogs.SaveFileName(SuggestedFolder(), filter, extension,
                               tr("Sitzungsprotokoll-%1.%2").arg(day, extension));
    // Remembered as soon as a file is chosen, even if the user then declines to replace it. Only
    // the folder is kept: "/data/a/b.csv" leaves "/data/a".
    if (path) {
        QSettings settings(kSettingsName, kSettingsName);
        settings.setValue(kLastFolderKey, QFileInfo(*path).absolutePath());
        settings.sync();
    }
    return path;
}

// Asks one question for all files together and names only those that exist; with none there it
// agrees without asking.
bool RecordWindow::MayReplace(const QStringList& files)
{
    QStringList there;
    for (const QString& f : files)
        if (QFileInfo::exists(f))
            there << QDir::toNativeSeparators(f);
    if (there.isEmpty())
        return true;
    // Paths are put in after Lines has run, so it works on the fixed wording alone.
    const QString question =
        there.size() == 1
            ? RecordTexts::Lines(tr("Die Datei\n%1\ngibt es schon. Soll sie ersetzt werden?")).arg(there.front())
            : RecordTexts::Lines(tr("Die Dateien\n%1\ngibt es schon. Sollen sie ersetzt werden?"))
                  .arg(there.join(QStringLiteral("\r\n")));
    return m_dialogs.AskYesNo(question);
}

void RecordWindow::ExportClick()
{
    const std::optional<QString> path =
        AskFileName(tr("CSV-Dateien (*.csv)|*.csv|Excel-Arbeitsmappe (*.xlsx)|*.xlsx"), QStringLiteral("csv"));
    if (!path)
        return;
    const std::string target = path->toStdString();
    // The chosen name decides the format, not the filter picked in the dialog.
    const bool workbook = RecordWorkbook::IsWorkbookPath(target);
    // A CSV export writes two files, runs and events, so both have to pass MayReplace. A workbook
    // is a single file.
    const QString events = Utf8(RecordCsv::EventsCsvPath(target));
    if (!MayReplace(workbook ? QStringList{*path} : QStringList{*path, events}))
        return;
    std::vector<int64_t> ids;
    // Goes through the table's rows, so the export follows the filter and the sorting on screen.
    for (const RunSummary* r : ListedRuns())
        ids.push_back(r->Id);
    int64_t written = 0;
    std::string error;
    // Both exporters fill `written` and `error` alike, which lets the code below treat them the
    // same.
    const bool done = workbook ? RecordWorkbook::Export(*m_store, target, ids, written, error)
                               : RecordCsv::Export(*m_store, target, ids, written, error);
    if (!done) {
        m_dialogs.ShowError(RecordTexts::Lines(tr("Der Export ist fehlgeschlagen:\n%1")).arg(Utf8(error)));
        return;
    }
    // One arg call with several texts replaces them in one go, so a "%2" inside a path isn't taken
    // for a placeholder.
    if (workbook)
        m_dialogs.ShowMessage(RecordTexts::Lines(tr("Protokoll erfolgreich exportiert!\n%1 mit den "
                                                    "Alertnessereignissen in\n%2"))
                                  .arg(Runs(qsizetype(written)), QDir::toNativeSeparators(*path)));
    else
        m_dialogs.ShowMessage(
            RecordTexts::Lines(tr("Protokoll erfolgreich exportiert!\n%1 in\n%2\nAlertnessereignisse in\n%3"))
                .arg(Runs(qsizetype(written)), QDir::toNativeSeparators(*path), QDir::toNativeSeparators(events)));
}

void RecordWindow::ReportClick()
{
    const std::optional<QString> path = AskFileName(tr("PDF-Dateien (*.pdf)|*.pdf"), QStringLiteral("pdf"));
    // A cancelled dialog ends the test before `*path` is read.
    if (!path || !MayReplace({*path}))
        return;
    QString error;
    if (!RecordReport::WritePdf(*path, ListedRuns(), FilterText(), error, nullptr,
                                EditPatientFilter->text().trimmed())) {
        m_dialogs.ShowError(error);
        return;
    }
    m_dialogs.ShowMessage(
        RecordTexts::Lines(tr("Bericht erfolgreich gespeichert!\n%1")).arg(QDir::toNativeSeparators(*path)));
}

// Run by the constructor and again after erasing. With no copies left the box is hidden, so its
// texts don't matter then.
void RecordWindow::ShowDamagedCopies()
{
    m_damaged = DamagedCopies::Find(Utf8(m_store->Path()));
    DamagedBox->setVisible(!m_damaged.isEmpty());
    LabelDamaged->setText(DamagedCopies::Listing(m_damaged));
    ButtonEraseDamaged->setText(m_damaged.size() == 1 ? tr("Beschädigte Datei löschen …")
                                                      : tr("Beschädigte Dateien löschen …"));
}

void RecordWindow::EraseDamagedClick()
{
    if (m_damaged.isEmpty() || !m_dialogs.AskYesNo(DamagedCopies::Question(m_damaged)))
        return;
    // Stops at the first copy that can't be erased, so there is one error box and not one per
    // file.
    for (const QString& copy : m_damaged) {
        QString error;
        if (!DamagedCopies::Erase(copy, error)) {
            m_dialogs.ShowError(
                RecordTexts::Lines(tr("Die beschädigte Protokolldatei konnte nicht gelöscht werden:\n%1")).arg(error));
            break;
        }
    }
    // Looks at the disk again after success and failure alike: erased copies leave the list, the
    // others stay on offer. It replaces m_damaged, so it must stay outside the loop over it.
    ShowDamagedCopies();
}
