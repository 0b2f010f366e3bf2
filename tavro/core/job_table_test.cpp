/*
 * Checks the job table pair by pair, then with several jobs at once. The first test walks a
 * hand-written grid of letters and holds each cell against verdict(), ask(), waits() and start().
 * The later tests cover what the grid cannot show: handles that move or end, competing verdicts,
 * cancelling, and the fallback words of refusals. Each test builds its own JobTable instead of
 * using jobs(), so no running job passes from one to another. The expected sentences are spelled
 * out here, so a change of wording in the table must be made here too.
 */
#include "core/job_table.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

using core::Answer;
using core::Job;
using core::JobHandle;
using core::JobTable;
using core::Verdict;

namespace {

// The position in this list is the grid's column number, so the order must match the letters of
// each row. A kind added to Job needs an entry here, or the last pair is left zeroed: PrintJob
// with a null name.
constexpr std::array<std::pair<Job, const char*>, core::jobKinds> kinds{{
    {Job::PrintJob, "PrintJob"},
    {Job::MergePrint, "MergePrint"},
    {Job::DirectPrint, "DirectPrint"},
    {Job::Fax, "Fax"},
    {Job::SearchWalk, "SearchWalk"},
    {Job::AssociatesWalk, "AssociatesWalk"},
    {Job::ExportWalk, "ExportWalk"},
    {Job::Import, "Import"},
    {Job::Purge, "Purge"},
    {Job::AlarmTick, "AlarmTick"},
    {Job::BookCommand, "BookCommand"},
    {Job::Exit, "Exit"},
}};

// Repeats the rule of job_table.cpp, whose own runs() is in an unnamed namespace and cannot be
// called from here.
bool runs(Job job) {
    return job != Job::BookCommand && job != Job::Exit;
}

QString printing(const QString& name) {
    return QStringLiteral("Not printed: %1 is still printing. Wait for it to finish, or click the "
                          "printer icon to cancel it.")
        .arg(name);
}

QString walking(const QString& name) {
    return QStringLiteral("Please wait: %1 is still running.").arg(name);
}

const QString importing =
    QStringLiteral("Please wait: the import is writing into the address books.");

// What a job that runs says to each one that asks, in the column order of `kinds`:
//   .  both run     R  refused with `text`     s  refused without a word
//   W  Exit cancels the running job where it can and comes after its end
struct Row {
    const char* cells;
    Job running;
    QString name;
    // Compared only where the cell is R; every other cell expects an empty text.
    QString text;
};

} // namespace

// Every pair of the table: one job runs, another asks (and, when it is a job, starts).
TEST(JobTable, EveryPairOfJobs) {
    // BookCommand and Exit have no row because start() never lets them run. The fax row expects
    // "another job" although the fax has a name: printJobName() looks only at the three printing
    // kinds.
    const Row rows[] = {
        // Columns: PrintJob MergePrint DirectPrint Fax SearchWalk AssociatesWalk ExportWalk
        //          Import Purge AlarmTick BookCommand Exit
        {"R R R R . . . . . . . W", Job::PrintJob, "the complete report",
         printing("the complete report")},
        {"R R R R . . . . . . . W", Job::MergePrint, "the merge letters",
         printing("the merge letters")},
        {"R R R R . . . . . . . W", Job::DirectPrint, "the week view", printing("the week view")},
        {". . . R . . . . . . . .", Job::Fax, "the fax", printing("another job")},
        {". . . . R R R . . . . R", Job::SearchWalk, "the search", walking("the search")},
        {". . . . R R R . . . . R", Job::AssociatesWalk, "the associates search",
         walking("the associates search")},
        {". . . . R R R . . . . R", Job::ExportWalk, "the export", walking("the export")},
        {". . . . . R R R . . R R", Job::Import, "the import", importing},
        {". . . . . . . . . . . .", Job::Purge, "the purge", QString()},
        {". . . . . . . . . s . .", Job::AlarmTick, "the alarm check", QString()},
    };
    for (const Row& row : rows) {
        const QString cells = QString::fromLatin1(row.cells).remove(u' ');
        // Stops the test here if a row has too few letters, before at() could read past its end.
        ASSERT_EQ(cells.size(), core::jobKinds);
        for (int column = 0; column < core::jobKinds; ++column) {
            const auto [asking, askingName] = kinds[std::size_t(column)];
            SCOPED_TRACE(row.name.toStdString() + " runs, " + askingName + " asks");
            const char cell = cells.at(column).toLatin1();
            const Verdict expected = cell == 'R'   ? Verdict::Refused
                                     : cell == 's' ? Verdict::Silent
                                     : cell == 'W' ? Verdict::AfterIt
                                                   : Verdict::Together;
            const QString text = cell == 'R' ? row.text : QString();

            EXPECT_EQ(core::verdict(row.running, asking), expected);
            // A fresh table for each cell, so that only the row's job is running when the column's
            // job asks.
            JobTable table;
            JobHandle running = table.start(row.running, row.name);
            ASSERT_TRUE(running);
            const Answer answer = table.ask(asking);
            EXPECT_EQ(answer.verdict, expected);
            EXPECT_EQ(answer.text, text);
            EXPECT_EQ(answer.allowed(), expected == Verdict::Together);
            EXPECT_EQ(table.waits(asking), expected == Verdict::AfterIt);
            if (runs(asking)) {
                // The second job ends with this block, before the last check below. With the
                // search running and AlarmTick asking, both run; a tick still alive down there
                // would make the answer Silent.
                const JobHandle second = table.start(asking, QStringLiteral("the second"));
                EXPECT_EQ(bool(second), expected == Verdict::Together);
                EXPECT_EQ(second.refusal(), text);
            }
            running.end();
            EXPECT_TRUE(table.ask(asking).allowed()) << "the job is over";
        }
    }
}

TEST(JobTable, WithNothingRunningEveryJobStartsAndTheCommandsOnlyAsk) {
    for (const auto& [job, name] : kinds) {
        SCOPED_TRACE(name);
        // The table is declared before its handles, so they are destroyed first and their end()
        // still finds it.
        JobTable table;
        EXPECT_TRUE(table.ask(job).allowed());
        const JobHandle handle = table.start(job, QStringLiteral("a job"));
        EXPECT_EQ(bool(handle), runs(job));
        EXPECT_TRUE(handle.refusal().isEmpty());
        EXPECT_EQ(table.isRunning(job), runs(job));
    }
}

TEST(JobTable, AHandleEndsItsJobWhenItGoesAndCanBeMoved) {
    JobTable table;
    {
        JobHandle first = table.start(Job::PrintJob, QStringLiteral("the complete report"));
        EXPECT_EQ(table.printJobName(), "the complete report");
        // The move clears the source's table pointer and id, so only one handle can end the job.
        JobHandle moved = std::move(first);
        EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move): what a moved-from handle holds
        EXPECT_TRUE(moved);
        EXPECT_TRUE(table.isRunning(Job::PrintJob));
        // The emptied handle can be used again: it has nothing to end, and the print job goes on
        // in the other one.
        first = table.start(Job::SearchWalk, QStringLiteral("the search"));
        // Taking another job ends the one it held before.
        moved = std::move(first);
        EXPECT_FALSE(table.isRunning(Job::PrintJob));
        EXPECT_TRUE(table.isRunning(Job::SearchWalk));
    }
    EXPECT_TRUE(table.idle());
    EXPECT_TRUE(table.printJobName().isEmpty());

    JobHandle job = table.start(Job::Import, QStringLiteral("the import"));
    job.end();
    job.end(); // twice is once
    EXPECT_TRUE(table.idle());
}

TEST(JobTable, ARefusalOutweighsWaitingAndTheFirstKindSpeaks) {
    JobTable table;
    const JobHandle print = table.start(Job::PrintJob, QStringLiteral("the phone listing"));
    EXPECT_EQ(table.ask(Job::Exit).verdict, Verdict::AfterIt);
    const JobHandle import = table.start(Job::Import, QStringLiteral("the import"));
    // Waiting weighs 1 and a refusal 2, so the import's answer replaces the print job's.
    EXPECT_EQ(table.ask(Job::Exit).text, importing);
    const JobHandle walk = table.start(Job::SearchWalk, QStringLiteral("the search"));
    ASSERT_TRUE(walk) << "an open search window searches while the import runs";
    EXPECT_TRUE(table.waits(Job::Exit)) << "the print job still runs";
    // The walk's kind comes before the import's.
    EXPECT_EQ(table.ask(Job::Exit).text, walking("the search"));
    // The search and the import both refuse with weight 2. Only a heavier verdict replaces an
    // earlier one, so the lower kind keeps the word although it started last.
    EXPECT_EQ(table.ask(Job::AssociatesWalk).text, walking("the search"));
    EXPECT_EQ(table.ask(Job::BookCommand).text, importing);
    EXPECT_EQ(table.ask(Job::Fax).text, printing("the phone listing"));
}

TEST(JobTable, TheFaxIsRefusedInTheWordsOfThePrintJobThatRuns) {
    JobTable table;
    const JobHandle fax = table.start(Job::Fax, QStringLiteral("the fax"));
    const JobHandle document = table.start(Job::PrintJob, QStringLiteral("the Scrivlet document"));
    ASSERT_TRUE(document) << "the fax prints its pages";
    // The running fax refuses as well, but its words would be the same, since both take the name
    // from printJobName().
    EXPECT_EQ(table.start(Job::Fax, QStringLiteral("the fax")).refusal(),
              printing("the Scrivlet document"));
    EXPECT_EQ(table.refusalBy(Job::PrintJob), printing("the Scrivlet document"));
}

TEST(JobTable, ThePrinterIconCancelsTheJobThatCanBeCancelled) {
    JobTable table;
    EXPECT_FALSE(table.cancelRunning()) << "no job runs";
    {
        const JobHandle entry = table.start(Job::PrintJob, QStringLiteral("the printed entry"));
        // Started without a cancel function, so cancelRunning() passes over it and the job stays
        // in the table.
        EXPECT_FALSE(table.cancelRunning()) << "the printed entry cannot be cancelled";
    }
    int cancelled = 0;
    JobHandle report;
    // The handle is declared beforehand because the lambda ends it by reference. Ending it removes
    // the table's entry together with the stored function, which is why cancelRunning() calls a
    // copy and returns straight after.
    report = table.start(Job::PrintJob, QStringLiteral("the complete report"), [&] {
        ++cancelled;
        report.end(); // a job may end while it is cancelled
    });
    const JobHandle walk = table.start(Job::ExportWalk, QStringLiteral("the export"));
    EXPECT_TRUE(table.cancelRunning());
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(table.isRunning(Job::PrintJob));
    EXPECT_TRUE(table.isRunning(Job::ExportWalk)) << "a walk is not the printer icon's";
    EXPECT_FALSE(table.cancelRunning());
}

TEST(JobTable, RefusalsWithoutANameSayWhatRuns) {
    const JobTable table;
    // refusalBy() does not check that the kind is running; with no name to find it falls back to
    // general words.
    EXPECT_EQ(table.refusalBy(Job::PrintJob), printing("another job"));
    EXPECT_EQ(table.refusalBy(Job::SearchWalk), walking("a search"));
    EXPECT_EQ(table.refusalBy(Job::Import), importing);
    EXPECT_TRUE(table.refusalBy(Job::AlarmTick).isEmpty());
    EXPECT_TRUE(table.refusalBy(Job::Purge).isEmpty());
}
