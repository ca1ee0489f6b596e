#pragma once

#include "record/RunRecord.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

// The run table of the record window over a list of runs, one row per run
// and the columns of RecordTexts. Cells are written when they are shown, so
// that a list of any length costs no more than its runs. Sorting reorders
// the rows only; among rows with equal keys the newer run comes first, and
// cells with nothing in them come last in either order.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QObject* parent = nullptr);

    // Replaces the runs (given newest first) and keeps the current sort.
    void SetRuns(std::vector<RunSummary> runs);
    const RunSummary& Run(int row) const { return m_runs[m_order[size_t(row)]]; }
    // The row of the run numbered `id`; -1 when it is not in the list.
    int RowOf(int64_t id) const;
    // Every run in the order of the rows.
    std::vector<const RunSummary*> RunsInOrder() const;
    // The note and patient code of run `id` changed in the store.
    void SetTexts(int64_t id, const std::string& note, const std::string& patientCode);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // `column` -1: the order given (newest first).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void Reorder();

    std::vector<RunSummary> m_runs;  // as given
    std::vector<size_t> m_order;     // row -> index in m_runs
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
