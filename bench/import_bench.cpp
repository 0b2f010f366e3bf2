// The import: 20,000 comma-separated rows into an empty book (time, the longest gap between
// progress reports, memory above the start), and the cost per row of an Access table against
// the same rows as text.

#include "books/import/import_records.h"
#include "books/import/import_source.h"
#include "core/app_state.h"
#include "import_csv.h"
#include "platform/profile_store.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using import_csv::csvMapping;
using import_csv::statusKB;

constexpr int csvRows = 20000;
const char* const mdbFixture = TAVRO_MDB_FIXTURES "/testV1997.mdb";
// The database reader built with the benchmark, unless another is chosen.
const bool mdbReaderChosen = [] {
    if (qEnvironmentVariableIsEmpty("TAVRO_MDB_READER"))
        qputenv("TAVRO_MDB_READER", TAVRO_MDB_READER_PROGRAM);
    return true;
}();

// Last names over a dozen letters (one in lower case, one that is no letter); every row under
// S takes the first.
const char* const surnames[] = {"Smith",    "Adams",  "baker", "Nguyen", "Ortega",     "Young",
                                "Kowalski", "Murphy", "Lee",   "Zimmer", "1st Choice", "Ørsted"};

// 20,000 rows into an empty book; the peak memory above the start and the longest time the
// progress went without a report.
void BM_ImportCsv20000(benchmark::State& state) {
    QTemporaryDir sourceDir;
    const QString source = sourceDir.path() + QStringLiteral("/people.csv");
    {
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(import_csv::csvText(csvRows, surnames, state.range(0) != 0 ? 0 : -1));
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        AppState app;
        app.folders.program = dir.path();
        platform::ProfileStore store;
        const long rssBefore = import_csv::restartPeakKB();
        state.ResumeTiming();

        QElapsedTimer sinceReport;
        sinceReport.start();
        qint64 longestGap = 0;
        const books::ImportTotals totals =
            books::ImportTextRecords(source, ',', csvMapping(), store, app, books::YellowPages,
                                     [&](const books::ImportTotals&, double) {
                                         longestGap = std::max(longestGap, sinceReport.restart());
                                     });
        longestGap = std::max(longestGap, sinceReport.elapsed());

        state.PauseTiming();
        if (totals.imported != csvRows)
            state.SkipWithError("not every row was imported");
        state.counters["rows"] = totals.imported;
        state.counters["longest_gap_ms"] = double(longestGap);
        state.counters["peak_above_start_MB"] = double(statusKB("VmHWM:") - rssBefore) / 1024.0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCsv20000)
    ->ArgName("one_letter")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

books::ImportMapping tableMapping();

// Reading the rows of an Access table (every field, or those an import maps), and the same
// rows as text, per row.
void BM_ReadMdbTable(benchmark::State& state) {
    if (!QFile::exists(QString::fromUtf8(mdbFixture))) {
        state.SkipWithError("the sample database is missing");
        return;
    }
    auto db = books::MdbDatabase::open(QString::fromUtf8(mdbFixture));
    const QList<int> wanted = state.range(0) ? tableMapping().usedColumns() : QList<int>();
    qint64 rows = 0;
    for (auto _ : state) {
        auto source = (*db)->records(QStringLiteral("Table1"), wanted);
        books::SourceRecord record;
        while ((*source)->next(record))
            ++rows;
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_ReadMdbTable)->ArgName("mapped_only")->Arg(0)->Arg(1);

// Opening the table for reading, which the walk above pays once per run.
void BM_OpenMdbTable(benchmark::State& state) {
    if (!QFile::exists(QString::fromUtf8(mdbFixture))) {
        state.SkipWithError("the sample database is missing");
        return;
    }
    auto db = books::MdbDatabase::open(QString::fromUtf8(mdbFixture));
    for (auto _ : state)
        benchmark::DoNotOptimize((*db)->records(QStringLiteral("Table1")));
}
BENCHMARK(BM_OpenMdbTable);

// Table1 of the sample database as text (what an export of it writes).
const QByteArray table1AsText = "A,B,C,D,E,F,G,H,I\r\n"
                                "\"a\",\"b\",0,0,0,0,\"12/12/81 00:00:00\",0.0000,0\r\n"
                                "\"abcdefg\",\"hijklmnop\",2,222,333333333,444.555,"
                                "\"09/21/74 00:00:00\",3.5000,1\r\n";

void BM_ReadTextTable(benchmark::State& state) {
    qint64 rows = 0;
    for (auto _ : state) {
        books::DelimitedReader reader(table1AsText, ',');
        books::SourceRecord record;
        reader.next(record);
        while (reader.next(record))
            ++rows;
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_ReadTextTable);

// The whole import of the table's rows into a book, from either source, per row. Each run
// imports into the same book, so after the first the rows replace their entries.
books::ImportMapping tableMapping() {
    books::ImportMapping m;
    m[books::ImportField::Last] = 0;
    m[books::ImportField::First] = 1;
    m[books::ImportField::Phone] = 3;
    m[books::ImportField::Note] = 6;
    return m;
}

void BM_ImportMdbTable(benchmark::State& state) {
    if (!QFile::exists(QString::fromUtf8(mdbFixture))) {
        state.SkipWithError("the sample database is missing");
        return;
    }
    QTemporaryDir dir;
    AppState app;
    app.folders.program = dir.path();
    platform::ProfileStore store;
    auto db = books::MdbDatabase::open(QString::fromUtf8(mdbFixture));
    qint64 rows = 0;
    for (auto _ : state) {
        auto source = (*db)->records(QStringLiteral("Table1"), tableMapping().usedColumns());
        rows += books::importRecords(**source, tableMapping(), books::SourceKind::Database, store,
                                     app, books::YellowPages)
                    .written();
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_ImportMdbTable)->Unit(benchmark::kMicrosecond);

void BM_ImportTextTable(benchmark::State& state) {
    QTemporaryDir dir;
    AppState app;
    app.folders.program = dir.path();
    platform::ProfileStore store;
    const QString source = dir.path() + QStringLiteral("/table1.csv");
    {
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(table1AsText);
    }
    qint64 rows = 0;
    for (auto _ : state)
        rows +=
            books::ImportTextRecords(source, ',', tableMapping(), store, app, books::YellowPages)
                .written();
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_ImportTextTable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
