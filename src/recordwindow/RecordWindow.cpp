/*
 * Builds the window over an opened record store and keeps its table, chart, detail fields and
 * store in step. Reload is the hub: it asks the store for the runs that Filter() describes, hands
 * them to the model, restores the selection and lets ShowCurrent fill the fields. Typing in the
 * note or patient code sets a dirty flag and starts SaveTimer, and SaveEdits writes the text back
 * to the run numbered m_shownId. Because of that, SaveEdits has to run before m_shownId or the
 * fields change, and ShowCurrent raises m_showing so that its own filling isn't taken for typing.
 */
#include "recordwindow/RecordWindow.h"

#include "recordwindow/PatientMemory.h"

#include "widgets/DesignFont.h"
#include "dialogs/IDialogs.h"
#include "recordwindow/RecordChart.h"
#include "recordwindow/RecordTableModel.h"
#include "recordwindow/RecordTexts.h"
#include "record/RecordStore.h"

#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>


namespace {

// The panel's colours and text font.
const QColor kGradientActiveCaption(185, 209, 234);
const QColor kDarkBlue(0, 0, 139);
const QColor kWindowText(0, 0, 0);

// Twelve pixels regular serves the window and its captions; the heading alone asks for 24 bold.
QFont TextFont(int pixelSize = 12, bool bold = false)
{
    return DesignFont(QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), pixelSize, bold, 97);
}

// The label belongs to `parent`, which deletes it. Only this label's copy of the palette is
// changed.
QLabel* Caption(const QString& text, QWidget* parent, const QFont& font = TextFont())
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kDarkBlue);
    l->setPalette(pal);
    return l;
}

// Turns the store's UTF-8 strings into QStrings. The length is passed along, so a zero byte inside
// the text doesn't end it early.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// Only 1 takes the singular; an empty list gives "0 Läufe".
QString RecordWindow::Runs(qsizetype n)
{
    return n == 1 ? tr("1 Lauf") : tr("%1 Läufe").arg(n);
}

// Tries to open for writing first and for reading only when writing is what failed. The caller
// gets either a finished window or null, and has to deal with the null.
std::unique_ptr<RecordWindow> RecordWindow::Open(const QString& path, IDialogs& dialogs, QWidget* parent)
{
    StoreReport report;
    std::unique_ptr<RecordStore> store = RecordStore::Open(path.toStdString(), report);
    if (!store && report.What == StoreReport::Kind::CannotWrite) {
        // A record the user may only read is shown for reading.
        StoreReport reading;
        // The second attempt reports into its own variable: if it fails too, the error box still
        // names the first failure.
        store = RecordStore::OpenReadOnly(path.toStdString(), reading);
        if (store)
            report = reading;
    }
    if (!store) {
        dialogs.ShowError(Utf8(StoreReportMessage(report)));
        return nullptr;
    }
    // A store can be there and still have something to tell, such as a damaged file moved aside.
    // The user reads it before the window is made.
    if (report.What != StoreReport::Kind::Opened)
        dialogs.ShowMessage(Utf8(StoreReportMessage(report)));
    return std::make_unique<RecordWindow>(std::move(store), dialogs, parent);
}

// The order counts: Reload and ShowDamagedCopies use controls and timers that CreateControls
// makes, and both need m_store, which the initialiser list has already set.
RecordWindow::RecordWindow(std::unique_ptr<RecordStore> store, IDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_store(std::move(store)), m_dialogs(dialogs)
{
    CreateControls();
    if (m_store->ReadOnly())
        setWindowTitle(tr("Siravel 4 - Sitzungsprotokoll (nur lesen)"));
    Reload();
    ShowDamagedCopies();
}

// Defined here and not in the header, because the unique_ptr needs the full RecordStore type to
// delete it and the header only declares the class.
RecordWindow::~RecordWindow() = default;

// Makes the controls and connects them, but loads no runs. The model stays empty until the
// constructor calls Reload, so handlers may name controls that are created further down.
void RecordWindow::CreateControls()
{
    setWindowTitle(tr("Siravel 4 - Sitzungsprotokoll"));
    setModal(true);
    setFont(TextFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGradientActiveCaption);
    pal.setColor(QPalette::WindowText, kWindowText);
    pal.setColor(QPalette::ButtonText, kWindowText);
    setPalette(pal);
    setAutoFillBackground(true);
    // At most 1400 by 900, and at most 92 % of the free screen. With 1280 by 720 free that gives
    // 1178 by 662; with 1920 by 1080 free the fixed limits win.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize room = s->availableGeometry().size() * 0.92;
        resize(std::min(1400, room.width()), std::min(900, room.height()));
    }

    auto* root = new QVBoxLayout(this);
    root->addWidget(Caption(tr("Sitzungsprotokoll"), this, TextFont(24, true)));

    // The filter.
    auto* filter = new QHBoxLayout;
    root->addLayout(filter);
    filter->addWidget(Caption(tr("Profil:"), this));
    EditProfile = new QLineEdit(this);
    EditProfile->setPlaceholderText(tr("Teil des Profilnamens"));
    EditProfile->setClearButtonEnabled(true);
    EditProfile->setMinimumWidth(200);
    filter->addWidget(EditProfile);
    filter->addSpacing(16);
    filter->addWidget(Caption(tr("Patient:"), this));
    EditPatientFilter = new QLineEdit(this);
    EditPatientFilter->setPlaceholderText(tr("Patientencode"));
    EditPatientFilter->setClearButtonEnabled(true);
    filter->addWidget(EditPatientFilter);
    filter->addSpacing(16);
    // Makes a tick box with its date. The date is set in the constructor, before dateChanged is
    // connected, so building the field doesn't call Reload while the table is still missing. The
    // date stays disabled, and Filter() ignores it, until the box is ticked.
    auto dateField = [this, filter](const QString& text, QCheckBox*& check, QDateEdit*& edit, QDate date) {
        check = new QCheckBox(text, this);
        edit = new QDateEdit(date, this);
        edit->setDisplayFormat(RecordTexts::DateFormat());
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
        filter->addWidget(check);
        filter->addWidget(edit);
        connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        connect(check, &QCheckBox::toggled, this, [this] { Reload(); });
        connect(edit, &QDateEdit::dateChanged, this, [this] { Reload(); });
    };
    // The start date proposed is a month back; addMonths stays inside the shorter month, so 31
    // March gives the last day of February.
    const QDate today = QDate::currentDate();
    dateField(tr("vom"), CheckFrom, DateFrom, today.addMonths(-1));
    dateField(tr("bis"), CheckTo, DateTo, today);
    filter->addStretch(1);
    LabelCount = Caption(QString(), this);
    filter->addWidget(LabelCount);

    // The damaged copies, when there are any.
    DamagedBox = new QWidget(this);
    auto* damaged = new QHBoxLayout(DamagedBox);
    damaged->setContentsMargins(0, 0, 0, 0);
    LabelDamaged = Caption(QString(), DamagedBox);
    LabelDamaged->setWordWrap(true);
    LabelDamaged->setTextInteractionFlags(Qt::TextSelectableByMouse);
    damaged->addWidget(LabelDamaged, 1);
    ButtonEraseDamaged = new QPushButton(DamagedBox);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
    // then press one of them.
    ButtonEraseDamaged->setAutoDefault(false);
    damaged->addWidget(ButtonEraseDamaged);
    connect(ButtonEraseDamaged, &QPushButton::clicked, this, [this] { EraseDamagedClick(); });
    root->addWidget(DamagedBox);

    FilterTimer = new QTimer(this);
    // Starting a running timer begins its interval anew, so a burst of typing leads to one Reload,
    // after the last keystroke.
    FilterTimer->setSingleShot(true);
    FilterTimer->setInterval(kFilterDelayMs);
    connect(EditProfile, &QLineEdit::textChanged, FilterTimer, qOverload<>(&QTimer::start));
    connect(EditPatientFilter, &QLineEdit::textChanged, FilterTimer, qOverload<>(&QTimer::start));
    connect(FilterTimer, &QTimer::timeout, this, [this] { Reload(); });

    // The table: no widget per row, rows of one height, columns measured on
    // a sample of rows.
    auto* split = new QSplitter(Qt::Vertical, this);
    root->addWidget(split, 1);
    Model = new RecordTableModel(this);
    Table = new QTableView(split);
    Table->setModel(Model);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setAlternatingRowColors(true);
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    Table->horizontalHeader()->setResizeContentsPrecision(50);
    Table->horizontalHeader()->setHighlightSections(false);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Set before sorting is switched on: setSortingEnabled sorts at once by the indicator it
    // finds, here the date with the newest first.
    Table->horizontalHeader()->setSortIndicator(RecordTexts::Date, Qt::DescendingOrder);
    Table->setSortingEnabled(true);
    // SaveEdits comes first: the fields and m_shownId still belong to the run being left. After
    // ShowCurrent the typed text would be gone.
    connect(Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        SaveEdits();
        ShowCurrent();
    });
    // ButtonDelete is created further down. That works because the table has no rows yet, so no
    // selection can change before the button is there.
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ButtonDelete->setEnabled(Table->selectionModel()->hasSelection() && !m_store->ReadOnly()); });

    // Below it: the selected run, its texts, the chart.
    auto* lower = new QSplitter(Qt::Horizontal, split);
    auto* detailsBox = new QWidget(lower);
    auto* detailsLayout = new QVBoxLayout(detailsBox);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(Caption(tr("Einzelheiten des Laufs"), detailsBox));
    Details = new QPlainTextEdit(detailsBox);
    Details->setReadOnly(true);
    Details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    detailsLayout->addWidget(Details, 1);

    auto* textsBox = new QWidget(lower);
    auto* textsLayout = new QVBoxLayout(textsBox);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    textsLayout->addWidget(Caption(tr("Patientencode"), textsBox));
    EditPatientCode = new QLineEdit(textsBox);
    EditPatientCode->setPlaceholderText(tr("frei, kein Name"));
    textsLayout->addWidget(EditPatientCode);
    textsLayout->addWidget(Caption(tr("Notiz"), textsBox));
    EditNote = new QPlainTextEdit(textsBox);
    textsLayout->addWidget(EditNote, 1);
    LabelNoteLimit = Caption(QString(), textsBox);
    LabelNoteLimit->setWordWrap(true);
    LabelNoteLimit->hide();
    textsLayout->addWidget(LabelNoteLimit);

    SaveTimer = new QTimer(this);
    SaveTimer->setSingleShot(true);
    SaveTimer->setInterval(kSaveDelayMs);
    connect(SaveTimer, &QTimer::timeout, this, [this] { SaveEdits(); });
    // The text is cut first and marked dirty afterwards, so what SaveEdits later reads is already
    // within the limit. Filling by ShowCurrent is left out altogether.
    connect(EditNote, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        KeepNoteWithinLimit();
        m_noteDirty = true;
        EditChanged();
    });
    connect(EditPatientCode, &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            m_codeDirty = true;
        EditChanged();
    });
    // Enter, or leaving the field, saves without waiting for the timer.
    connect(EditPatientCode, &QLineEdit::editingFinished, this, [this] { SaveEdits(); });

    Chart = new RecordChart;
    ChartView = new QChartView(Chart, lower);  // owns the chart
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(360, 220);

    // Adding them in this order fixes left to right, which the three sizes below go by.
    lower->addWidget(detailsBox);
    lower->addWidget(textsBox);
    lower->addWidget(ChartView);
    // The chart takes the largest share, so that its dates have room.
    lower->setSizes({width() * 32 / 100, width() * 20 / 100, width() * 48 / 100});
    // Table 55 %, lower part 45 %: at a height of 900 that is 495 and 405. The splitter scales the
    // sizes to the room it really gets.
    split->setSizes({height() * 55 / 100, height() * 45 / 100});

    // The actions.
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    // Makes a button in the bottom row, 24 pixels wider than its text needs and at least 33 high.
    auto button = [this, buttons](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        b->setMinimumSize(b->sizeHint().width() + 24, 33);
        buttons->addWidget(b);
        return b;
    };
    ButtonExport = button(tr("Exportieren …"));
    ButtonReport = button(tr("Bericht als PDF …"));
    ButtonDelete = button(tr("Löschen"));
    ButtonDelete->setEnabled(false);
    buttons->addStretch(1);
    ButtonClose = button(tr("Schließen"));
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(ButtonReport, &QPushButton::clicked, this, [this] { ReportClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    // accept ends in done(), which saves pending edits.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Works once: a second call returns early and keeps the first `memory`, even if given another. The
// stored code is put in before textChanged is connected, so loading it doesn't save it again.
void RecordWindow::OfferNewRunPatient(IPatientMemory& memory)
{
    if (EditNewRunPatient)
        return;
    auto* row = new QHBoxLayout;
    row->addWidget(Caption(tr("Patient für neue Läufe:"), this));
    EditNewRunPatient = new QLineEdit(memory.Load(), this);
    EditNewRunPatient->setPlaceholderText(tr("Patientencode, kein Name"));
    EditNewRunPatient->setClearButtonEnabled(true);
    EditNewRunPatient->setMinimumWidth(200);
    row->addWidget(EditNewRunPatient);
    row->addStretch(1);
    // Relies on CreateControls having made a QVBoxLayout as the root, with the heading at index 0;
    // change both together.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, row);  // under the heading
    connect(EditNewRunPatient, &QLineEdit::textChanged, this, [&memory](const QString& code) { memory.Save(code); });
}

// Reads the fields as they are now, without outer blanks. Dates go in as ISO text, 5 March 2024 as
// "2024-03-05", and stay unset while their box is not ticked.
RunFilter RecordWindow::Filter() const
{
    RunFilter f;
    f.ProfileContains = EditProfile->text().trimmed().toStdString();
    f.PatientCode = EditPatientFilter->text().trimmed().toStdString();
    if (CheckFrom->isChecked())
        f.FromDate = DateFrom->date().toString(Qt::ISODate).toStdString();
    if (CheckTo->isChecked())
        f.ToDate = DateTo->date().toString(Qt::ISODate).toStdString();
    return f;
}

// Joins the parts in use and ends with the number of rows, for example "Patient „A7“: 3 Läufe", or
// "Alle Läufe: 12 Läufe" when no field is set.
QString RecordWindow::FilterText() const
{
    QStringList parts;
    const QString profile = EditProfile->text().trimmed();
    if (!profile.isEmpty())
        parts << tr("Profil enthält „%1“").arg(profile);
    const QString patient = EditPatientFilter->text().trimmed();
    if (!patient.isEmpty())
        parts << tr("Patient „%1“").arg(patient);
    if (CheckFrom->isChecked())
        parts << tr("vom %1").arg(RecordTexts::DateText(DateFrom->date()));
    if (CheckTo->isChecked())
        parts << tr("bis %1").arg(RecordTexts::DateText(DateTo->date()));
    const QString which = parts.isEmpty() ? tr("Alle Läufe") : parts.join(QLatin1Char(' '));
    return which + QStringLiteral(": ") + Runs(Model->rowCount());
}

// Rows are only positions and may change with each new list, so selection and current run are
// remembered by run number and looked up again afterwards.
void RecordWindow::Reload()
{
    // A filter change still waiting is covered by this call; left running, the timer would load
    // the list a second time.
    FilterTimer->stop();
    // Before the query, so that the store already knows a patient code just typed when the filter
    // asks for it.
    SaveEdits();
    const std::vector<int64_t> selected = SelectedIds();
    const int64_t current = m_shownId;
    Model->SetRuns(m_store->ListRuns(Filter()));

    // The selection again, as ranges of rows.
    const std::unordered_set<int64_t> keep(selected.begin(), selected.end());
    QItemSelection selection;
    const int rows = Model->rowCount();
    const int last = RecordTexts::ColumnCount - 1;
    int currentRow = -1;
    // Neighbouring kept runs become one range instead of one range per row. If rows 2, 3, 4 and 7
    // are kept, the selection gets 2 to 4 and 7 to 7.
    for (int row = 0; row < rows; ++row) {
        const int64_t id = Model->Run(row).Id;
        if (id == current)
            currentRow = row;
        if (!keep.count(id))
            continue;
        int end = row;
        // The outer loop jumps over the rows taken in here, so the current run has to be looked
        // for in this loop as well.
        while (end + 1 < rows && keep.count(Model->Run(end + 1).Id)) {
            if (Model->Run(end + 1).Id == current)
                currentRow = end + 1;
            ++end;
        }
        selection.select(Model->index(row, 0), Model->index(end, last));
        row = end;
    }
    // The run shown went: the first run still chosen, else the newest.
    if (currentRow < 0 && !selection.isEmpty())
        currentRow = selection.first().top();
    if (currentRow < 0 && rows > 0) {
        currentRow = 0;
        selection.select(Model->index(0, 0), Model->index(0, last));
    }
    // Forgetting the shown run makes ShowCurrent load it afresh even if its number is the same;
    // otherwise it would return early.
    m_shownId = 0;
    QItemSelectionModel* sm = Table->selectionModel();
    // NoUpdate moves the current row without touching the selection, which is then set as a whole.
    // Moving it fires currentRowChanged, whose SaveEdits does nothing while m_shownId is 0.
    if (currentRow >= 0)
        sm->setCurrentIndex(Model->index(currentRow, 0), QItemSelectionModel::NoUpdate);
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    // Mostly the row change above has shown the run already and this returns at once. With no rows
    // left it is the call that empties the fields.
    ShowCurrent();
    ButtonDelete->setEnabled(sm->hasSelection() && !m_store->ReadOnly());

    Chart->SetRuns(Model->RunsInOrder());
    LabelCount->setText(rows == 0 ? tr("Keine Läufe") : Runs(rows));
    // Columns take the width of their first runs; afterwards the operator's widths stay.
    if (!m_columnsSized) {
        // Counts as done only once there were rows; a window that starts with an empty list
        // measures its columns at the first list that has some.
        Table->resizeColumnsToContents();
        m_columnsSized = rows > 0;
    }
}

std::vector<const RunSummary*> RecordWindow::ListedRuns() const
{
    return Model->RunsInOrder();
}

// Selected rows are turned into run numbers, which stay valid when the model gets a new list.
// Empty before the table exists.
std::vector<int64_t> RecordWindow::SelectedIds() const
{
    std::vector<int64_t> ids;
    if (!Table)
        return ids;
    for (const QModelIndex& i : Table->selectionModel()->selectedRows())
        ids.push_back(Model->Run(i.row()).Id);
    return ids;
}

// Does nothing when the current run is shown already, so text being typed and its cursor stay. A
// run that can't be loaded is treated like none: m_shownId is 0, the fields are empty and
// disabled.
void RecordWindow::ShowCurrent()
{
    const QModelIndex current = Table->selectionModel()->currentIndex();
    const int64_t id = current.isValid() ? Model->Run(current.row()).Id : 0;
    if (id == m_shownId && id != 0)
        return;
    const std::optional<RunRecord> run = id ? m_store->LoadRun(id) : std::nullopt;
    // Up until the fields are filled: their textChanged signals arrive during the calls below and
    // must not mark anything dirty or start SaveTimer.
    m_showing = true;
    m_shownId = run ? id : 0;
    Details->setPlainText(run ? RecordTexts::Details(*run) : QString());
    // Below, size() counts UTF-16 units and toUcs4() whole characters. Units are never fewer than
    // characters, so a short note skips the conversion; with a limit of 10, eight emoji have 16
    // units but only 8 characters and count as uncut.
    const QString note = run ? Utf8(run->Summary.Note) : QString();
    // The store cuts a longer note to the limit and one character more.
    m_noteCut = note.size() > RecordStore::kNoteLimit && note.toUcs4().size() > RecordStore::kNoteLimit;
    EditNote->setPlainText(note);
    // Saving a shortened note would overwrite the full one in the record, so it can't be edited.
    EditNote->setReadOnly(m_noteCut);
    LabelNoteLimit->setVisible(m_noteCut);
    if (m_noteCut)
        LabelNoteLimit->setText(tr("Diese Notiz ist länger als %1 Zeichen und wird hier nur zum Teil "
                                   "gezeigt; ändern lässt sie sich nicht. Der Export enthält sie ganz.")
                                    .arg(QLocale().toString(RecordStore::kNoteLimit)));
    EditPatientCode->setText(run ? Utf8(run->Summary.PatientCode) : QString());
    EditNote->setEnabled(run.has_value() && !m_store->ReadOnly());
    EditPatientCode->setEnabled(run.has_value() && !m_store->ReadOnly());
    m_showing = false;
    // The fields now match the record, so nothing is pending.
    m_noteDirty = m_codeDirty = false;
}

void RecordWindow::KeepNoteWithinLimit()
{
    // characterCount includes the closing paragraph mark, which even an empty document has; hence
    // the minus one.
    if (EditNote->document()->characterCount() - 1 <= RecordStore::kNoteLimit)
        return;
    const QString kept = EditNote->toPlainText().left(RecordStore::kNoteLimit);
    {
        // Without this, setPlainText would fire textChanged and enter the handler that called this
        // method again.
        const QSignalBlocker quiet(EditNote);
        EditNote->setPlainText(kept);
    }
    // setPlainText puts the cursor at the start; the user was typing or pasting and goes on at the
    // end.
    EditNote->moveCursor(QTextCursor::End);
    LabelNoteLimit->setText(tr("Eine Notiz hat höchstens %1 Zeichen; der Rest wurde nicht übernommen.")
                                .arg(QLocale().toString(RecordStore::kNoteLimit)));
    LabelNoteLimit->show();
}

// Restarts the delay with each change. Without a shown run there is nothing to save to.
void RecordWindow::EditChanged()
{
    if (!m_showing && m_shownId != 0)
        SaveTimer->start();
}

// Can be called at any time: without a shown run or a dirty field it only stops the timer. Callers
// use it before they switch runs, query, delete, ask for a file or close.
void RecordWindow::SaveEdits()
{
    SaveTimer->stop();
    if (m_shownId == 0 || !(m_noteDirty || m_codeDirty))
        return;
    const std::string note = EditNote->toPlainText().toStdString();
    const std::string code = EditPatientCode->text().toStdString();
    bool saved = true;
    // Only changed fields are written. `saved` stands behind the store's call, so the patient code
    // is still written when the note failed, and one failure is enough for the error box.
    if (m_noteDirty)
        saved = m_store->SetNote(m_shownId, note) && saved;
    if (m_codeDirty)
        saved = m_store->SetPatientCode(m_shownId, code) && saved;
    // Cleared before the model and the error box are called, so another SaveEdits from there finds
    // nothing pending.
    m_noteDirty = m_codeDirty = false;
    Model->SetTexts(m_shownId, note, code);
    if (!saved)
        m_dialogs.ShowError(RecordTexts::Lines(tr("Notiz und Patientencode konnten nicht gespeichert werden.\n%1"))
                                .arg(Utf8(m_store->LastError())));
}

// The numbers are fixed before the question, so exactly the runs asked about are deleted. A single
// run is named by its start, several by their count.
void RecordWindow::DeleteClick()
{
    SaveEdits();
    const std::vector<int64_t> ids = SelectedIds();
    if (ids.empty())
        return;
    QString question;
    if (ids.size() == 1) {
        const RunSummary& r = Model->Run(Model->RowOf(ids.front()));
        question = tr("Soll der Lauf vom %1 um %2 Uhr mit allen seinen Daten endgültig gelöscht werden?")
                       .arg(RecordTexts::StartDate(r), RecordTexts::StartTime(r));
    } else {
        question = tr("Sollen die %1 ausgewählten Läufe mit allen ihren Daten endgültig gelöscht werden?")
                       .arg(ids.size());
    }
    if (!m_dialogs.AskYesNo(question + QStringLiteral("\r\n") + tr("Das lässt sich nicht rückgängig machen.")))
        return;
    if (!m_store->DeleteRuns(ids))
        m_dialogs.ShowError(
            RecordTexts::Lines(tr("Die Läufe konnten nicht gelöscht werden.\n%1")).arg(Utf8(m_store->LastError())));
    // With the selection cleared, Reload carries no numbers over; if the shown run is gone, it
    // falls back to the first row.
    Table->selectionModel()->clearSelection();
    Reload();
}

// Close button, Escape and the title bar's cross all end here, so one save covers each way out.
void RecordWindow::done(int result)
{
    SaveEdits();
    QDialog::done(result);
}
