/*
 * Builds the sequence dialog and handles its buttons. The constructor creates the controls and
 * then fills them; from there each click runs one handler. Names go from the folder listing into
 * the left list, are copied into the right one, reordered there and read back from top to bottom
 * on saving. The list widgets are the only store of the sequence, so whatever the right list shows
 * is what gets written. Dialogs and disk writes go through the two borrowed interfaces.
 */
#include "window/TForm2.h"

#include "widgets/DesignFont.h"
#include "dialogs/IDialogs.h"
#include "widgets/TSpinEdit.h"
#include "profiles/IFileStore.h"
#include "profiles/SequenceFormat.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const QColor kGradientInactiveCaption(215, 228, 242);
const QColor kDarkBlue(0, 0, 139);
const QColor kWindowText(0, 0, 0);

constexpr int kClientW = 742;
constexpr int kClientH = 466;
constexpr int kItemHeight = 15;  // list rows, pixels

// The window's text font. Liberation Sans at 95 % of its width keeps every
// caption inside its control with a margin; the tightest is the second line
// of the duration label, 90 of 92 pixels.
QFont TextFont(int pixelSize, bool bold = false)
{
    return DesignFont(QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), pixelSize, bold, 95);
}

// The heading's font: a narrow face, so Liberation Sans at 85 % of its width
// (338 of the heading's 344 pixels).
QFont HeadingFont()
{
    return DesignFont(QStringLiteral("Calibri"), QStringLiteral("Liberation Sans"), 48, true, 85);
}

// Labels draw with WindowText, buttons with ButtonText and lists with Text, so setting all three
// lets one helper serve every control here. Starting from the widget's own palette keeps its other
// colours.
void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

}  // namespace

// The order matters: FormCreate writes to the spin field and the left list, which are null until
// CreateControls has run.
TForm2::TForm2(const QString& profileFolder, IDialogs& dialogs, IFileStore& files, QWidget* parent)
    : QDialog(parent), FProfilePath(profileFolder), m_dialogs(dialogs), m_files(files)
{
    CreateControls();
    FormCreate();
}

// The window and its controls as designed, in pixels at 96 DPI.
void TForm2::CreateControls()
{
    setWindowTitle(tr("Siravel 4 - Sequenzmanager"));
    setModal(true);
    resize(kClientW, kClientH);
    setFont(TextFont(12));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGradientInactiveCaption);
    pal.setColor(QPalette::WindowText, kWindowText);
    setPalette(pal);
    setAutoFillBackground(true);

    // The three makers below give each widget the dialog as its parent, which deletes it; the
    // member pointers own nothing.
    auto label = [this](int x, int y, int w, int h, const QString& text, const QFont& font, const QColor& colour) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, w, h);
        l->setFont(font);
        SetTextColour(l, colour);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto list = [this](int x, int y, int w, int h) {
        auto* l = new QListWidget(this);
        l->setGeometry(x, y, w, h);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setSortingEnabled(false);
        l->setUniformItemSizes(true);
        // Set before any row is added, because AddEntry measures its text with the list's font.
        l->setFont(TextFont(12));
        SetTextColour(l, kDarkBlue);
        return l;
    };
    auto button = [this](int x, int y, int w, int h, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(x, y, w, h);
        b->setFont(TextFont(12));
        SetTextColour(b, kDarkBlue);
        // Enter in a field presses no button.
        b->setAutoDefault(false);
        return b;
    };

    LabelAvailable = label(74, 83, 123, 17, tr("Vorhandene  Profile"), TextFont(13, true), kDarkBlue);
    LabelSequence = label(418, 83, 133, 17, tr("Geplante Reihenfolge"), TextFont(13, true), kDarkBlue);
    LabelDuration = label(95, 413, 92, 30, tr("Zeit zwischen\nProfilen (in Sek.)"), TextFont(12, true),
                          kWindowText);
    LabelUeberschrift = label(207, 8, 344, 59, tr("Sequenzmanager"), HeadingFont(), kDarkBlue);

    ListBoxAvailable = list(36, 120, 301, 217);
    ButtonAdd = button(120, 349, 145, 42, tr("Zur Sequenz hinzufügen"));
    ButtonRemove = button(579, 351, 94, 37, tr("Profil entfernen"));
    ButtonSave = button(384, 405, 289, 53, tr("Sequenz speichern"));
    ButtonMoveUp = button(384, 351, 81, 37, tr("Profil hoch"));
    ButtonMoveDown = button(482, 352, 79, 36, tr("Profil runter"));
    SpinEditDuration = new TSpinEdit(this);
    SpinEditDuration->setGeometry(218, 415, 57, 24);
    ListBoxSequence = list(376, 120, 311, 217);

    connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(ButtonRemove, &QPushButton::clicked, this, [this] { ButtonRemoveClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonMoveUp, &QPushButton::clicked, this, [this] { ButtonMoveUpClick(); });
    connect(ButtonMoveDown, &QPushButton::clicked, this, [this] { ButtonMoveDownClick(); });

    // Tab order is chained pair by pair, so the loop starts at 1: eight controls make seven links.
    // A new control needs a place in this array to be reached in a chosen order.
    QWidget* order[] = {ListBoxAvailable, ButtonAdd,      ButtonRemove,     ButtonSave,
                        ButtonMoveUp,     ButtonMoveDown, SpinEditDuration, ListBoxSequence};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm2::FormCreate()
{
    // mkpath also creates missing parent folders. If the folder still does not exist, the listing
    // is just empty.
    if (!QDir(FProfilePath).exists())
        QDir().mkpath(FProfilePath);
    SpinEditDuration->setRange(1, 999);
    SpinEditDuration->setValue(60);
    RefreshAvailableProfiles();
}

// Can be called again at any time: only the left list is rebuilt. Names already in the sequence
// stay, even if their files have gone.
void TForm2::RefreshAvailableProfiles()
{
    ListBoxAvailable->clear();
    // Every kind of entry counts, folders and hidden ones too; the pattern
    // ignores case, so "A.JSON" is listed.
    QDir dir(FProfilePath);
    // Unsorted on purpose, as the sort below sets the order.
    QStringList names = dir.entryList({QStringLiteral("*.json")},
                                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::NoSort);
    // By name ignoring case; equal names apart from case by their exact
    // spelling, so the order does not depend on the listing.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // For example b.json, a.json, A.json become A.json, a.json, b.json: the first two tie when
        // case is ignored, and the exact comparison puts the capital first.
        const int byCase = QString::compare(a, b, Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : a < b;
    });
    for (const QString& name : names)
        AddEntry(ListBoxAvailable, name);
}

void TForm2::AddEntry(QListWidget* list, const QString& name)
{
    // Made without a parent; addItem hands the item over to the list, which then deletes it.
    auto* item = new QListWidgetItem(name);
    // The height is fixed and the width follows the text: a name 100 pixels wide gets a hint of
    // 106 by 15.
    item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(name) + 6, kItemHeight));
    list->addItem(item);
}

void TForm2::ButtonAddClick()
{
    const int idx = ListBoxAvailable->currentRow();
    // The current row is -1 when there is none, and that test must come first because item() then
    // returns null. A row can also be current without being selected, so both are checked, here
    // and in the handlers below.
    if (idx < 0 || !ListBoxAvailable->item(idx)->isSelected())
        return;
    // The name is copied and the left list keeps its row, so one profile can appear in a sequence
    // several times.
    AddEntry(ListBoxSequence, ListBoxAvailable->item(idx)->text());
}

void TForm2::ButtonRemoveClick()
{
    const int idx = ListBoxSequence->currentRow();
    if (idx < 0 || !ListBoxSequence->item(idx)->isSelected())
        return;
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete ListBoxSequence->takeItem(idx);
    // Nothing is selected afterwards, so a second click deletes nothing.
    ListBoxSequence->setCurrentRow(-1);
}

void TForm2::ButtonMoveUpClick()
{
    const int idx = ListBoxSequence->currentRow();
    // Row 0 is refused along with -1, as there is nothing above it.
    if (idx <= 0 || !ListBoxSequence->item(idx)->isSelected())
        return;
    QListWidgetItem* moved = ListBoxSequence->takeItem(idx);
    // With A, B, C and row 2 current, taking C leaves A, B, and inserting at 1 gives A, C, B.
    ListBoxSequence->insertItem(idx - 1, moved);
    // The selection follows the moved row, so repeated clicks carry the same entry further up.
    ListBoxSequence->setCurrentRow(idx - 1);
}

void TForm2::ButtonMoveDownClick()
{
    const int idx = ListBoxSequence->currentRow();
    // The last row cannot go down: with three rows, only 0 and 1 pass.
    if (idx < 0 || idx >= ListBoxSequence->count() - 1 || !ListBoxSequence->item(idx)->isSelected())
        return;
    QListWidgetItem* moved = ListBoxSequence->takeItem(idx);
    // The index counts after the removal: with A, B, C and row 0 current, B, C is left, and
    // inserting at 1 gives B, A, C.
    ListBoxSequence->insertItem(idx + 1, moved);
    ListBoxSequence->setCurrentRow(idx + 1);
}

void TForm2::ButtonSaveClick()
{
    // An empty sequence is turned away before the file dialog opens.
    if (ListBoxSequence->count() == 0) {
        m_dialogs.ShowMessage(tr("Bitte fügen Sie mindestens ein Profil zur Sequenz hinzu."));
        return;
    }
    const std::optional<QString> path =
        m_dialogs.SaveFileName(FProfilePath,
                               tr("Sequenz-Dateien (*.seq)|*.seq"), QStringLiteral("seq"), QString());
    // No path means the operator cancelled; nothing is written and the lists stay as they are.
    if (!path || path->isEmpty())
        return;

    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(ListBoxSequence->count()));
    // Bare file names go in, without the folder, in list order and with repeats kept. toStdString
    // encodes them as UTF-8.
    for (int i = 0; i < ListBoxSequence->count(); ++i)
        files.push_back(ListBoxSequence->item(i)->text().toStdString());
    // The shown text counts, also when the field still has the focus.
    const std::string bytes = SequenceFormat::Write(files, SpinEditDuration->Value());

    QString error;
    // On failure the text that WriteAll left in error is shown. The window stays open with its
    // sequence intact, so saving can be tried again.
    if (!m_files.WriteAll(*path, QByteArray::fromStdString(bytes), error)) {
        m_dialogs.ShowError(error);
        return;
    }
    m_dialogs.ShowMessage(tr("Sequenz erfolgreich gespeichert!"));
}
