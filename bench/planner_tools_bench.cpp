// The planner's tools at ten years of daily use: a purge of 3,650 day files and their index
// sections, and one keystroke in the planner text beside a CFILE.DAT of 3,650 sections. The
// keystroke is measured whole (it returns when the page is on disk) and split into its
// durable write of the day file and the rest.

#include "core/app_state.h"
#include "planner/planner_dates.h"
#include "planner/planner_view.h"
#include "planner/purge.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/profile_store.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int days = 3650;
constexpr platform::CivilDate today{2005, 7, 5};

// Ten years of day files before today, each named in the index; the page of every day is a
// few lines long, as a busy planner's are.
void fillTenYears(const QString& folder) {
    QByteArray index;
    for (int i = days; i >= 1; --i) {
        const platform::CivilDate d = today.addDays(-i);
        const QString path = folder + u'/' + planner::dayFileName(d);
        index += "[" + planner::longDate(d).toUtf8() + "]\r\nFile=C:\\PLANNER\\" +
                 planner::dayFileName(d).toUtf8() + "\r\n";
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Text]\r\nText=Events of the Day: Chr$(13) 9 :00 Dentist Chr$(13) 12 :30 "
                    "Lunch with Mr.  John Smith 555-1234\r\n");
    }
    QFile f(folder + QStringLiteral("/CFILE.DAT"));
    if (f.open(QIODevice::WriteOnly))
        f.write(index);
}

void PurgeTenYears(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        fillTenYears(dir.path());
        platform::ProfileStore store;
        const platform::Folders folders{dir.path(), dir.path()};
        state.ResumeTiming();
        const planner::PurgeResult result = planner::Purge::run(store, folders, today);
        if (!result.finished || result.daysPurged != days)
            state.SkipWithError("the purge did not take every day");
        state.PauseTiming();
        dir.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(PurgeTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// The planner showing today, beside an index of ten years.
struct Planner {
    QTemporaryDir dir;
    platform::ProfileStore store;
    AppState state;
    std::unique_ptr<PlannerView> view;

    explicit Planner(const QString& base = QString())
        : dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX")
                             : base + QStringLiteral("/bench-XXXXXX")) {
        fillTenYears(dir.path());
        state.folders = platform::Folders{dir.path(), dir.path()};
        platform::setClock(
            std::make_shared<platform::FixedClock>(platform::CivilDateTime{today, 9, 0, 0}));
        view = std::make_unique<PlannerView>(state, store);
        view->loadTodaysPage();
        view->setPlannerText(QStringLiteral("Events of the Day:\r\n9 :00 Dentist\r\n12 :30 "
                                            "Lunch with Mr.  John Smith 555-1234\r\n"));
        text1 = view->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }
    ~Planner() { platform::setClock(nullptr); }

    // A key typed at the end of the page, and the next time taken back again, so that the
    // page keeps its size.
    void keystroke() {
        QTextCursor cursor = text1->textCursor();
        cursor.movePosition(QTextCursor::End);
        if (typed_)
            cursor.deletePreviousChar();
        else
            cursor.insertText(QStringLiteral("x"));
        typed_ = !typed_;
    }
    QPlainTextEdit* text1 = nullptr;
    bool typed_ = false;
};

void Keystroke(benchmark::State& state) {
    Planner planner;
    for (auto _ : state)
        planner.keystroke();
}
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond);

// The same keystroke in a folder on a memory file system: what it costs beside the disk.
void KeystrokeBesideTheDisk(benchmark::State& state) {
    if (!QFile::exists(QStringLiteral("/dev/shm"))) {
        state.SkipWithError("no memory file system");
        return;
    }
    Planner planner(QStringLiteral("/dev/shm"));
    for (auto _ : state)
        planner.keystroke();
}
BENCHMARK(KeystrokeBesideTheDisk)->Unit(benchmark::kMicrosecond);

// The durable write alone: the day file written as the keystroke writes it.
void DayFileDurableWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/JL052005.dat");
    const QByteArray bytes =
        "[Text]\r\nText=Today's Events: Chr$(13) 9 :00 Dentist xxxxxxxxxxxxxxxxxxxx\r\n";
    for (auto _ : state) {
        if (!platform::writeFileAtomically(path, bytes))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(DayFileDurableWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
