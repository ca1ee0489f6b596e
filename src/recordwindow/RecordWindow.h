// The record window: the recorded runs listed, charted, exported and reported.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QChartView;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class IDialogs;
class IPatientMemory;
class RecordChart;
class RecordStore;
class RecordTableModel;
struct RunFilter;
struct RunSummary;

// The record window ("Sitzungsprotokoll"): the recorded runs as a table,
// newest first, filtered by part of the profile's name and by a range of
// start dates and sortable by any column; the chart of the runs in the
// filter; the details of the selected run with its note and patient code;
// export as CSV or as a spreadsheet workbook, a report as PDF, and the
// deletion of runs; damaged copies of the record moved aside beside it,
// named and erasable. A modal window
// with its own connection to the record database.
//
// Note and patient code are saved 400 ms after the last keystroke in them,
// and at once when another run is chosen, the filter changes or the window
// closes. A note takes at most RecordStore::kNoteLimit characters; a longer
// one in the record is shown in part and cannot be changed here.
class RecordWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 400;
    static constexpr int kFilterDelayMs = 300;  // after typing in the profile field

    // Opens the database at `path` (UTF-8 path as a QString) and makes the
    // window over it. Null, after an error box with the store's message,
    // when there is no record there; a damaged file moved aside is
    // reported and the window made over the fresh one. A record the user
    // may only read is opened for reading: the title says "(nur lesen)",
    // note, patient code and "Löschen" stay disabled. `dialogs` is borrowed
    // and must outlive the window.
    static std::unique_ptr<RecordWindow> Open(const QString& path, IDialogs& dialogs, QWidget* parent = nullptr);

    RecordWindow(std::unique_ptr<RecordStore> store, IDialogs& dialogs, QWidget* parent = nullptr);
    ~RecordWindow() override;

    // --- handlers -----------------------------------------------------------
    // Lists the runs the filter lets through again, keeping the selection
    // where its runs are still listed.
    void Reload();
    void ExportClick();
    void ReportClick();
    void DeleteClick();
    // Erases the damaged copies listed, after a question.
    void EraseDamagedClick();
    // Writes a pending note or patient code now.
    void SaveEdits();
    // Shows the field "Patient für neue Läufe" over `memory` (borrowed; it
    // must outlive the window): what is typed there is kept at once.
    void OfferNewRunPatient(IPatientMemory& memory);

    // The runs listed, in the table's order.
    std::vector<const RunSummary*> ListedRuns() const;
    // The numbers of the selected runs, in the table's order.
    std::vector<int64_t> SelectedIds() const;

    // --- controls -----------------------------------------------------------
    QLineEdit* EditProfile = nullptr;
    QLineEdit* EditPatientFilter = nullptr;   // the patient code, exactly
    QLineEdit* EditNewRunPatient = nullptr;   // made by OfferNewRunPatient
    QCheckBox* CheckFrom = nullptr;
    QDateEdit* DateFrom = nullptr;
    QCheckBox* CheckTo = nullptr;
    QDateEdit* DateTo = nullptr;
    QLabel* LabelCount = nullptr;
    // Shown while damaged copies of the record lie beside it: their names,
    // and the button that erases them.
    QWidget* DamagedBox = nullptr;
    QLabel* LabelDamaged = nullptr;
    QPushButton* ButtonEraseDamaged = nullptr;
    QTableView* Table = nullptr;
    RecordTableModel* Model = nullptr;
    QPlainTextEdit* Details = nullptr;
    QLineEdit* EditPatientCode = nullptr;
    QPlainTextEdit* EditNote = nullptr;
    QLabel* LabelNoteLimit = nullptr;  // says why a note is cut or read-only
    QChartView* ChartView = nullptr;
    RecordChart* Chart = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonReport = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonClose = nullptr;
    QTimer* SaveTimer = nullptr;    // single shot: the pending edits
    QTimer* FilterTimer = nullptr;  // single shot: the profile field's text

protected:
    void done(int result) override;

private:
    void CreateControls();
    RunFilter Filter() const;
    // One line that says which runs are listed.
    QString FilterText() const;
    // Shows the current run's details and texts in the fields.
    void ShowCurrent();
    void EditChanged();
    // Cuts a note typed or pasted beyond the limit, and says so.
    void KeepNoteWithinLimit();
    // Lists the damaged copies beside the record, or hides their line.
    void ShowDamagedCopies();
    // The folder of the last file chosen to save to, kept in the user's
    // settings, while it is there; else the documents folder, if there is
    // one; else the home folder.
    QString SuggestedFolder() const;
    // A file to save to, proposed as "Sitzungsprotokoll-<today>.<extension>";
    // empty when cancelled. Pending texts are saved first.
    std::optional<QString> AskFileName(const QString& filter, const QString& extension);
    // True when none of `files` is there, or the user agrees to replace those that are.
    bool MayReplace(const QStringList& files);
    // "1 Lauf", "3 Läufe".
    static QString Runs(qsizetype n);

    std::unique_ptr<RecordStore> m_store;
    IDialogs& m_dialogs;
    int64_t m_shownId = 0;      // the run whose texts the fields hold; 0: none
    bool m_showing = false;     // the fields are being filled by the program
    bool m_noteDirty = false;
    bool m_codeDirty = false;
    bool m_noteCut = false;     // the note shown is the start of a longer one
    bool m_columnsSized = false;
    QStringList m_damaged;      // full paths of the damaged copies listed
};
