// The planner's windows at the size of a heavy user's: the week view over seven full day
// files, and an events file of 5,000 events read and announced for today.

#include "planner/day_file.h"
#include "planner/events_today_form.h"
#include "planner/jubilora_events.h"
#include "planner/jubilora_form.h"
#include "planner/planner_dates.h"
#include "planner/week_view.h"
#include "planner/week_view_form.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Each benchmark first fills a temporary folder with planner files, outside the timed loop, and
// then times the planner code that reads them back. A new ProfileStore is made in every iteration,
// so nothing an earlier pass held in its store shortens the next one. Some benchmarks call the
// reading code directly and others construct the window around it. The windows need the
// QApplication and the message box answer that main sets up before any benchmark runs.
constexpr platform::CivilDate firstDay{1995, 7, 3};
constexpr int eventCount = 5000;

// Program and windows folder are the same temporary directory, so both kinds of path resolve
// inside it. As a base class it is complete before a derived constructor starts writing, and
// QTemporaryDir deletes the files when the benchmark function returns.
struct Folder {
    QTemporaryDir dir;
    platform::Folders folders;
    Folder() {
        folders.program = dir.path();
        folders.windows = dir.path();
    }
};

// Seven days, each a page of 40 lines as the planner stores them.
struct WeekFolder : Folder {
    WeekFolder() {
        platform::ProfileStore store;
        for (int k = 0; k < 7; ++k) {
            const platform::CivilDate date = firstDay.addDays(k);
            QStringList lines;
            // The hour runs from 7 to 18 and starts over: h = 11 gives 18:00, h = 12 gives 7:00
            // again. The trailing h keeps lines with the same hour distinct.
            for (int h = 0; h < 40; ++h)
                lines << QStringLiteral("%1:00 Meeting with the sales team about the budget %2")
                             .arg(7 + h % 12)
                             .arg(h);
            const platform::Status written = planner::DayFile::write(
                store, planner::dayFilePath(folders, date), planner::calendarFilePath(folders),
                planner::longDate(date), lines.join(QStringLiteral("\r\n")));
            if (!written.ok())
                std::abort(); // a benchmark of a week that is not there measures nothing
        }
    }
};

// 5,000 events over the days of the year, written as the editor writes them.
struct EventsFolder : Folder {
    EventsFolder() {
        QByteArray events = "[Events]\r\n";
        QByteArray sections;
        for (int month = 1; month <= 12; ++month) {
            // 1996 is a leap year, so 29 February gets a section too and the days add up to the
            // 366 written under [Number] below.
            for (int day = 1; day <= platform::daysInMonth(1996, month); ++day) {
                const QByteArray key = planner::EventsFile::dateKey(month, day).toUtf8();
                events += key + '=' + key + "\r\n";
                sections += "\r\n[" + key + "]\r\n";
                // 5000 / 366 gives 13 events a day with 242 left over, so a day whose month * 31 +
                // day, modulo 366, is below 242 gets a 14th. For 2 July that is 219, hence 14
                // events; for 1 September it is 280, hence 13.
                const int perDay = eventCount / 366 + ((month * 31 + day) % 366 < eventCount % 366);
                for (int i = 0; i < perDay; ++i) {
                    const QByteArray d =
                        "Birthday of friend number " + QByteArray::number(i) + " (" + key + ")";
                    sections += d + '=' + d + "\r\n";
                }
                sections += "Number=" + platform::Str(perDay).toUtf8() + "\r\n";
            }
        }
        QFile f(planner::EventsFile::pathIn(folders));
        f.open(QIODevice::WriteOnly);
        // The date keys and the day sections were collected apart so that [Events] stays one
        // unbroken section ahead of them. The file is flushed and closed as f goes out of scope,
        // before a benchmark reads it.
        f.write(events + sections + "\r\n[Number]\r\nNumber= 366\r\n");
    }
};

void WeekViewFill(benchmark::State& state) {
    WeekFolder folder;
    for (auto _ : state) {
        platform::ProfileStore store; // every file read from the disk
        benchmark::DoNotOptimize(planner::WeekView::days(store, folder.folders, firstDay));
    }
}
BENCHMARK(WeekViewFill)->Unit(benchmark::kMillisecond);

void WeekViewWindow(benchmark::State& state) {
    WeekFolder folder;
    for (auto _ : state) {
        platform::ProfileStore store;
        // The form is built and destroyed within the iteration, so both are timed. It is declared
        // after the store it uses and is therefore destroyed first.
        planner::WeekViewForm form(store, folder.folders, firstDay);
        benchmark::DoNotOptimize(form.days());
    }
}
BENCHMARK(WeekViewWindow)->Unit(benchmark::kMillisecond);

void EventsAnnouncement(benchmark::State& state) {
    EventsFolder folder;
    for (auto _ : state) {
        platform::ProfileStore store;
        planner::EventsFile events(store, planner::EventsFile::pathIn(folder.folders));
        auto found =
            planner::announceEvents(events, {1996, 7, 2}, QStringLiteral("Today's Events:"));
        benchmark::DoNotOptimize(found);
        state.counters["lines"] = double(found->page.count(QStringLiteral("\r\n")));
    }
}
BENCHMARK(EventsAnnouncement)->Unit(benchmark::kMillisecond);

// The window at start-up: the file read, the list filled, the lines stored in today's file.
void EventsForTodayWindow(benchmark::State& state) {
    EventsFolder folder;
    platform::setClock(
        std::make_shared<platform::FixedClock>(platform::CivilDateTime{{1996, 7, 2}, 9, 0, 0}));
    const QString todaysFile = planner::dayFilePath(folder.folders, {1996, 7, 2});
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left its lines in this file; removing it, off the clock, lets
        // every window start without a page for today. In the first iteration there is nothing to
        // remove, and the result is ignored.
        QFile::remove(todaysFile);
        state.ResumeTiming();
        platform::ProfileStore store;
        planner::EventsTodayForm form(store, folder.folders, {});
        benchmark::DoNotOptimize(form.lines());
    }
    // The clock is shared by the whole process, so the fixed one is taken out before the next
    // benchmark runs.
    platform::setClock(nullptr);
}
BENCHMARK(EventsForTodayWindow)->Unit(benchmark::kMillisecond);

void JubiloraEditorLoad(benchmark::State& state) {
    EventsFolder folder;
    for (auto _ : state) {
        platform::ProfileStore store;
        planner::JubiloraForm form(store, folder.folders);
        benchmark::DoNotOptimize(form.lines());
        state.counters["events"] = double(form.lines().size());
    }
}
BENCHMARK(JubiloraEditorLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // with it the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageBoxResponder(
        [](const platform::MessageBoxRequest&) { return platform::Answer::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
