// How a text import grows with the file: 20,000 and then 100,000 comma-separated rows into an
// empty book, in one run (and 20,000 rows that all go into one letter file). Beside the time: the
// larger run's time against the smaller one's, the longest time the event loop did not run and the
// longest time the progress stood still (the import yields through its progress reports, as the
// wizard does), and the peak memory above the start against the file's size.

#include "books/entries/letter_file.h"
#include "books/import/import_records.h"
#include "core/app_state.h"
#include "import_csv.h"
#include "platform/profile_store.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>

namespace {

using import_csv::csvMapping;
using import_csv::statusKB;

// Last names over the whole rolodex; every row under one letter takes "Smith" (the 19th).
const char* const surnames[] = {"Adams",  "Baker",  "Clark", "Dunn",  "Evans",  "Fisher", "Garcia",
                                "Hughes", "Ingram", "Jones", "King",  "Lee",    "Moore",  "Nguyen",
                                "Ortega", "Patel",  "Quinn", "Reyes", "Smith",  "Turner", "Usher",
                                "Vance",  "Walsh",  "Xu",    "Young", "Zimmer", "Ørsted", "Stone",
                                "Miller", "Brown",  "Wilson"};

// The CPU time of this thread: a pause of the event loop that the machine's disk or other
// programs made longer shows as wall time only.
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double smallerRunSeconds = 0; // the 20,000-row run's time, for the larger run's ratio

void BM_ImportCsvRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    const bool oneLetter = state.range(1) != 0;
    QTemporaryDir sourceDir;
    const QString source = sourceDir.path() + QStringLiteral("/people.csv");
    qint64 fileSize = 0;
    {
        const QByteArray text = import_csv::csvText(rows, surnames, oneLetter ? 18 : -1);
        fileSize = text.size();
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        AppState app;
        app.folders.program = dir.path();
        platform::ProfileStore store;
        const long rssBefore = import_csv::restartPeakKB();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        qint64 lastYield = 0;
        qint64 lastYieldCpu = threadCpuNs();
        qint64 longestLoopGapCpu = 0;
        qint64 lastChange = 0;
        qint64 longestLoopGap = 0;
        qint64 longestProgressGap = 0;
        int lastDone = -1;
        double lastShare = -1;
        const books::ImportTotals totals = books::ImportTextRecords(
            source, ',', csvMapping(), store, app, books::YellowPages,
            [&](const books::ImportTotals& t, double share) {
                const qint64 now = clock.nsecsElapsed();
                longestLoopGap = std::max(longestLoopGap, now - lastYield);
                longestLoopGapCpu = std::max(longestLoopGapCpu, threadCpuNs() - lastYieldCpu);
                const int done = t.written() + t.skipped + t.failed;
                if (done != lastDone || share != lastShare) {
                    longestProgressGap = std::max(longestProgressGap, now - lastChange);
                    lastChange = now;
                    lastDone = done;
                    lastShare = share;
                }
                QCoreApplication::processEvents(); // what the wizard does here
                lastYield = clock.nsecsElapsed();
                lastYieldCpu = threadCpuNs();
            });
        const qint64 end = clock.nsecsElapsed();
        longestLoopGap = std::max(longestLoopGap, end - lastYield);
        longestLoopGapCpu = std::max(longestLoopGapCpu, threadCpuNs() - lastYieldCpu);
        longestProgressGap = std::max(longestProgressGap, end - lastChange);
        seconds += double(end) / 1e9;

        state.PauseTiming();
        if (totals.imported != rows)
            state.SkipWithError("not every row was imported");
        const double peakMB = double(statusKB("VmHWM:") - rssBefore) / 1024.0;
        state.counters["rows"] = totals.imported;
        state.counters["longest_loop_gap_ms"] = double(longestLoopGap) / 1e6;
        state.counters["longest_loop_gap_cpu_ms"] = double(longestLoopGapCpu) / 1e6;
        state.counters["longest_progress_gap_ms"] = double(longestProgressGap) / 1e6;
        state.counters["file_MB"] = double(fileSize) / (1024.0 * 1024.0);
        state.counters["peak_above_start_MB"] = peakMB;
        state.counters["peak_per_file_size"] = peakMB * 1024.0 * 1024.0 / double(fileSize);
        state.ResumeTiming();
    }
    seconds /= double(state.iterations());
    if (rows == 20000)
        smallerRunSeconds = seconds;
    else if (smallerRunSeconds > 0 && !oneLetter)
        state.counters["time_vs_20000_rows"] = seconds / smallerRunSeconds;
}
BENCHMARK(BM_ImportCsvRows)
    ->ArgNames({"rows", "one_letter"})
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Args({20000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
