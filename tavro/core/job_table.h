#pragma once

// The long jobs of the program that let the message loop run while they work, and the one table
// that says which of them may run together. A job asks before it starts and gets either a
// handle, which it holds while it runs and which ends the job when it goes, or the reason it
// may not start, in the words the status line shows. Exit and the window's close box ask the
// same table.
//
// Everything runs on the one user-interface thread: a second job can only arrive through a
// yield point of one that runs.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace core {

enum class Job : std::uint8_t {
    // A job in the print frame: a complete report, a phone/fax listing, the printed entry, the
    // planner page, the Scrivlet document, an envelope.
    PrintJob,
    // The merge letters, a print-frame job of their own.
    MergePrint,
    // A printout drawn straight on the printer, outside the frame: the week view, the task
    // list, the events of the day, the search list, a fax cover sheet.
    DirectPrint,
    // Faxing the selected entry, from the first question to the closed link.
    Fax,
    // The walks over whole address books.
    SearchWalk,
    AssociatesWalk,
    ExportWalk,
    // The import of records into a book.
    Import,
    // The purge of old planner days.
    Purge,
    // One look of the alarm timer at today's alarms (with the alarm's box open).
    AlarmTick,
    // These two only ask; they never run.
    // A command that changes the books or the current letter file (a rolodex letter, the book
    // switch, Add, Change, Delete) or opens the search window.
    BookCommand,
    // Exit, and the window's close box.
    Exit,
};
inline constexpr int jobKinds = int(Job::Exit) + 1;

// What the table says when a job of one kind runs and one of another kind asks.
enum class Verdict : std::uint8_t {
    Together, // both may run
    Refused,  // the one that asks is refused, with the running job's refusal text
    Silent,   // refused without a word: a tick that comes while the last one still runs
    AfterIt,  // Exit: the running job is cancelled where it can be, and Exit comes after its end
};

// The table itself: what `asking` gets while a job of kind `running` runs.
Verdict verdict(Job running, Job asking);

// The answer to one that asks while some jobs run.
struct Answer {
    Verdict verdict = Verdict::Together;
    QString text; // a refusal's words; empty otherwise
    bool allowed() const { return verdict == Verdict::Together; }
};

class JobTable;

// A running job, or the refusal of one. It can be moved but not copied; the job ends when the
// handle goes (or at end()).
class JobHandle {
public:
    JobHandle() = default;
    JobHandle(JobHandle&& other) noexcept;
    JobHandle& operator=(JobHandle&& other) noexcept;
    ~JobHandle();
    JobHandle(const JobHandle&) = delete;
    JobHandle& operator=(const JobHandle&) = delete;

    // True while the handle holds a running job.
    explicit operator bool() const { return table_ != nullptr; }
    // Why the job was refused; empty for a job that runs, or was refused without a word.
    const QString& refusal() const { return refusal_; }
    // Ends the job now; nothing when it holds none.
    void end();

private:
    friend class JobTable;
    JobTable* table_ = nullptr;
    std::uint64_t id_ = 0;
    QString refusal_;
};

class JobTable {
public:
    JobTable() = default;
    JobTable(const JobTable&) = delete;
    JobTable& operator=(const JobTable&) = delete;

    // Whether a job of kind `job` may start now (or what Exit is to do), without starting it.
    // When more than one running job has its say, a refusal outweighs waiting for the end of a
    // job, and among refusals the running job whose kind comes first in Job speaks.
    Answer ask(Job job) const;

    // Starts a job when the table lets it run beside every running one; otherwise the handle
    // holds nothing and says why. `name` is how refusals name it ("the complete report").
    // `cancel` is what ends it early (a click on the printer icon); empty when it cannot be.
    // BookCommand and Exit never start: they are refused in silence.
    JobHandle start(Job job, const QString& name, std::function<void()> cancel = {});

    // True while a running job has `asking` come after its end (Exit while a print job runs),
    // whatever else runs.
    bool waits(Job asking) const;
    bool isRunning(Job job) const;
    bool idle() const { return running_.isEmpty(); }
    // The name of the running print job (a print-frame job, the merge letters or a printout);
    // empty when none runs.
    QString printJobName() const;
    // The words of a refusal by a running job of kind `running`: for the printing jobs and the
    // fax, that one print job at a time may run; for the walks, that a walk is still running;
    // for the import, that it writes into the books. Empty for kinds that refuse in silence.
    QString refusalBy(Job running) const;
    // Cancels the running job that can be cancelled, as a click on the printer icon does. False
    // when no such job runs.
    bool cancelRunning();

private:
    friend class JobHandle;
    struct Running {
        std::uint64_t id = 0;
        Job job = Job::PrintJob;
        QString name;
        std::function<void()> cancel;
    };
    QString runningName(std::initializer_list<Job> kinds) const;
    void end(std::uint64_t id);

    QList<Running> running_;
    std::uint64_t nextId_ = 1;
};

// The program's one table.
JobTable& jobs();

} // namespace core
