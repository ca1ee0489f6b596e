/*
 * Shows a list of runs as a Qt table and sorts it without moving the runs: m_runs stays in the
 * order handed in, and m_order maps a row to an index in it. SetRuns and sort both call Reorder
 * between the model's begin and end signals, so a view does not read a half-built order. Reorder
 * turns a run into a SortKey once and then compares keys, which keeps cell texts from being built
 * during comparisons. Cells take their wording from RecordTexts, while dates, counts and positions
 * sort by the raw values behind them.
 */
#include "recordwindow/RecordTableModel.h"

#include "recordwindow/RecordTexts.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace {

// What a column sorts by: a number, or a text compared as readers of the
// language chosen expect (letter case ignored, digits as numbers);
// `missing` sorts last.
struct SortKey {
    bool missing = false;
    double number = 0;
    QString text;
};

// Has to name exactly the columns that reach the default case of KeyOf. A text column left out
// here would compare its unset numbers, 0 with 0, and stay in the given order.
bool IsTextColumn(int column)
{
    using namespace RecordTexts;
    return column == Ended || column == Profile || column == SpriteKind || column == PatientCode;
}

SortKey KeyOf(const RunSummary& r, int column)
{
    using namespace RecordTexts;
    const bool alertness = HasAlertness(r);
    SortKey k;
    switch (column) {
    case Date: k.number = double(r.Start.UnixMs); break;
    case Time: k.number = StartSecondOfDay(r); break;
    case Duration: k.number = double(r.DurationMs); break;
    case Direction: k.number = r.Settings.Profile.direction_index; break;
    case Speed: k.number = r.Settings.Profile.speed; break;
    // Positions of staircases of different lengths compare by their share.
    case Alertness:
        // Position 3 of 20 gives 0.15 and sorts below position 2 of 10 with 0.2. A staircase
        // without steps gives 0 instead of dividing by zero.
        k.number = r.Alertness.MaxSteps > 0 ? double(r.Alertness.Position) / r.Alertness.MaxSteps : 0;
        k.missing = !alertness;
        break;
    case Hits: k.number = r.Alertness.Hits; k.missing = !alertness; break;
    case Misses: k.number = r.Alertness.Misses; k.missing = !alertness; break;
    case FalseAlarms: k.number = r.Alertness.FalseAlarms; k.missing = !alertness; break;
    case MedianReaction:
        // Depends on the median itself, not on the task: a run with the task on but no median is
        // missing here too. The 0 is a filler that the comparison does not reach.
        k.number = r.MedianReactionMs.value_or(0);
        k.missing = !r.MedianReactionMs;
        break;
    default:
        k.text = Cell(r, column);
        k.missing = k.text.isEmpty();
        break;
    }
    return k;
}

}  // namespace

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A model reset drops the views' persistent indexes, so unlike sort this needs no mapping from old
// rows to new ones.
void RecordTableModel::SetRuns(std::vector<RunSummary> runs)
{
    beginResetModel();
    m_runs = std::move(runs);
    Reorder();
    endResetModel();
}

int RecordTableModel::RowOf(int64_t id) const
{
    for (size_t row = 0; row < m_order.size(); ++row)
        if (m_runs[m_order[row]].Id == id)
            return int(row);
    return -1;
}

// The pointers lead into m_runs: they hold until the next SetRuns, and sorting does not disturb
// them.
std::vector<const RunSummary*> RecordTableModel::RunsInOrder() const
{
    std::vector<const RunSummary*> runs;
    runs.reserve(m_order.size());
    for (size_t i : m_order)
        runs.push_back(&m_runs[i]);
    return runs;
}

// Changes the run in place and does not sort again, so the row stays where it is even when the
// table is sorted by patient code; the next sort or SetRuns moves it.
void RecordTableModel::SetTexts(int64_t id, const std::string& note, const std::string& patientCode)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    RunSummary& r = m_runs[m_order[size_t(row)]];
    r.Note = note;
    r.PatientCode = patientCode;
    emit dataChanged(index(row, 0), index(row, RecordTexts::ColumnCount - 1));
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecordTexts::ColumnCount;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RunSummary& r = Run(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return RecordTexts::Cell(r, index.column());
    case Qt::ToolTipRole:
        if (index.column() == RecordTexts::Profile && !r.Settings.ProfileFile.empty())
            return QString::fromStdString(r.Settings.ProfileFile);
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (RecordTexts::IsNumeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return RecordTexts::Header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Selections and the current cell hang on persistent indexes, which must follow their run to its
// new row. Their runs are noted as indexes in m_runs before Reorder, since row numbers mean
// something else afterwards.
void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    // Comes before persistentIndexList(), because a view may create further persistent indexes in
    // answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<size_t> runs;  // of each persistent index
    for (const QModelIndex& i : before)
        runs.push_back(m_order[size_t(i.row())]);
    m_sortColumn = column;
    m_sortOrder = order;
    Reorder();
    // The inverse of m_order: with m_order {2, 0, 1}, rowOf becomes {1, 2, 0}.
    std::vector<int> rowOf(m_runs.size());
    for (size_t row = 0; row < m_order.size(); ++row)
        rowOf[m_order[row]] = int(row);
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after.push_back(index(rowOf[runs[size_t(k)]], before[k].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Starts from the given order each time, not from the last sort, so ties do not depend on earlier
// sorts. A column outside the table leaves it at that, whatever the direction.
void RecordTableModel::Reorder()
{
    m_order.resize(m_runs.size());
    std::iota(m_order.begin(), m_order.end(), size_t(0));
    if (m_sortColumn < 0 || m_sortColumn >= RecordTexts::ColumnCount)
        return;
    std::vector<SortKey> keys;
    keys.reserve(m_runs.size());
    for (const RunSummary& r : m_runs)
        keys.push_back(KeyOf(r, m_sortColumn));
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Puts "P2" before "P10".
    collator.setNumericMode(true);
    const bool text = IsTextColumn(m_sortColumn);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Equal keys keep the given order, newest first.
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        const SortKey& ka = keys[a];
        const SortKey& kb = keys[b];
        // Decided before the direction is looked at, which keeps missing values last both ways.
        // Two missing ones count as equal.
        if (ka.missing != kb.missing)
            return kb.missing;
        if (ka.missing)
            return false;
        const int c = text ? collator.compare(ka.text, kb.text)
                           : (ka.number < kb.number ? -1 : ka.number > kb.number ? 1 : 0);
        // Descending turns the comparison round instead of reversing the result, so equal keys
        // still keep the given order. Equal keys must yield false in both directions, as
        // std::stable_sort requires.
        return descending ? c > 0 : c < 0;
    });
}
