// Opening the record window ("Protokoll" on the panel) over a database of
// `range(0)` runs of `range(1)` alertness events each: from RecordWindow::Open (the store opened and checked,
// the runs listed) through show() to the first paint of the table and the
// chart, under the offscreen platform. The database is made once per row
// with the store, one transaction per run as the writer makes them, on
// /dev/shm when it is there (to spare the disk ten thousand syncs) and then
// copied beside the benchmark's other files in the temporary folder, so that
// opening reads it from an ordinary file. The row without runs is the
// baseline; `vs_empty` is a row's median over the baseline's.
//
// Also reports the time to sort the table by a column (a header click) and
// to list again after a filter change (`sort_s`, `filter_s`), and the part
// of the opening that is the store's own open and check alone
// (`store_open_s`, measured on its own before each opening) and the listing
// of every run there (`list_s`).

#include "support/RecordedRuns.h"
#include "support/FakeDialogs.h"

#include "recordwindow/RecordTexts.h"
#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double g_emptyMedian = 0;

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Notes the first paint of each watched widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<QWidget*> widgets) : m_widgets(std::move(widgets)), m_seen(m_widgets.size())
    {
        for (QWidget* w : m_widgets)
            w->installEventFilter(this);
    }
    bool AllPainted() const { return std::all_of(m_seen.begin(), m_seen.end(), [](bool s) { return s; }); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (size_t i = 0; i < m_widgets.size(); ++i)
                if (m_widgets[i] == watched)
                    m_seen[i] = true;
        return false;
    }

private:
    std::vector<QWidget*> m_widgets;
    std::vector<bool> m_seen;
};

// A database of `runs` runs at `path`; false when it could not be made.
bool MakeDatabase(const QString& path, int runs, int events)
{
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir fast(QDir(shm).exists() ? shm + QStringLiteral("/recwin-XXXXXX") : QString());
    if (!fast.isValid())
        return false;
    const QString made = fast.filePath(QStringLiteral("Protokoll.sqlite"));
    {
        StoreReport report;
        std::unique_ptr<RecordStore> store = RecordStore::Open(made.toStdString(), report);
        if (!store || !RecordedRuns::Fill(*store, runs, 1767261600000, events))
            return false;
    }  // closing the last connection folds the journal into the file
    QFile::remove(path);
    return QFile::copy(made, path);
}

void BM_OpenRecordWindow(benchmark::State& state)
{
    const int runs = int(state.range(0));
    const int events = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Protokoll.sqlite"));
    if (!dir.isValid() || !MakeDatabase(path, runs, events)) {
        state.SkipWithError("the database could not be made");
        return;
    }
    FakeDialogs dialogs;
    std::vector<double> opens, sorts, filters, storeOpens, lists;
    for (auto _ : state) {
        {
            const auto t0 = Clock::now();
            StoreReport report;
            const std::unique_ptr<RecordStore> store = RecordStore::Open(path.toStdString(), report);
            const auto t1 = Clock::now();
            storeOpens.push_back(std::chrono::duration<double>(t1 - t0).count());
            if (!store) {
                state.SkipWithError("the store did not open");
                return;
            }
            benchmark::DoNotOptimize(store->ListRuns());
            lists.push_back(std::chrono::duration<double>(Clock::now() - t1).count());
        }
        const auto start = Clock::now();
        std::unique_ptr<RecordWindow> window = RecordWindow::Open(path, dialogs);
        if (!window) {
            state.SkipWithError("the window did not open");
            return;
        }
        PaintWatch watch({window->Table->viewport(), window->ChartView->viewport()});
        window->show();
        QElapsedTimer waited;
        waited.start();
        while (!watch.AllPainted() && waited.elapsed() < 10000)
            QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!watch.AllPainted()) {
            state.SkipWithError("the window was not painted within 10 s");
            return;
        }
        state.SetIterationTime(seconds);
        opens.push_back(seconds);

        auto timed = [](auto&& what) {
            const auto t0 = Clock::now();
            what();
            QApplication::processEvents();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        sorts.push_back(timed([&] { window->Table->sortByColumn(RecordTexts::Profile, Qt::AscendingOrder); }));
        filters.push_back(timed([&] {
            window->EditProfile->setText(QStringLiteral("Kinder"));
            window->Reload();
        }));
        window.reset();
        QApplication::processEvents();
    }
    const double median = Median(opens);
    if (runs == 0)
        g_emptyMedian = median;
    state.counters["median_s"] = median;
    state.counters["max_s"] = *std::max_element(opens.begin(), opens.end());
    state.counters["sort_s"] = Median(sorts);
    state.counters["filter_s"] = Median(filters);
    state.counters["store_open_s"] = Median(storeOpens);
    state.counters["list_s"] = Median(lists);
    state.counters["events_per_run"] = events;
    if (g_emptyMedian > 0)
        state.counters["vs_empty"] = median / g_emptyMedian;
}

// The empty record first: the baseline of the rows after it.
BENCHMARK(BM_OpenRecordWindow)
    ->Args({0, 300})
    ->Args({1000, 300})
    ->Args({10000, 3})
    ->Args({10000, 300})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
