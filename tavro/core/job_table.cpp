#include "core/job_table.h"

#include <array>

namespace core {

namespace {

constexpr Verdict o = Verdict::Together;
constexpr Verdict R = Verdict::Refused;
constexpr Verdict S = Verdict::Silent;
constexpr Verdict W = Verdict::AfterIt;

// One row per running job, one column per job (or command) that asks, in the order of Job.
//
// The printing jobs share one printer and one page state: one of them at a time, the fax
// included, which prints as it runs; Exit cancels the running one and comes after it. A walk
// over the books is one at a time, and Exit waits for none: it is refused until the walk ends.
// The import refuses what would change the books or the current letter file under it (the
// book commands, the search window, the associates, the export, a second import) and Exit. A
// fax refuses a second fax. A tick of the alarm timer that comes while the last one still runs
// does nothing. The purge runs to its end without yielding and refuses nothing.
constexpr std::array<std::array<Verdict, jobKinds>, jobKinds> table{{
    //  Print Merge Direct Fax Search Assoc Export Import Purge Tick Book Exit
    {{R, R, R, R, o, o, o, o, o, o, o, W}}, // PrintJob
    {{R, R, R, R, o, o, o, o, o, o, o, W}}, // MergePrint
    {{R, R, R, R, o, o, o, o, o, o, o, W}}, // DirectPrint
    {{o, o, o, R, o, o, o, o, o, o, o, o}}, // Fax
    {{o, o, o, o, R, R, R, o, o, o, o, R}}, // SearchWalk
    {{o, o, o, o, R, R, R, o, o, o, o, R}}, // AssociatesWalk
    {{o, o, o, o, R, R, R, o, o, o, o, R}}, // ExportWalk
    {{o, o, o, o, o, R, R, R, o, o, R, R}}, // Import
    {{o, o, o, o, o, o, o, o, o, o, o, o}}, // Purge
    {{o, o, o, o, o, o, o, o, o, S, o, o}}, // AlarmTick
    {{o, o, o, o, o, o, o, o, o, o, o, o}}, // BookCommand (never runs)
    {{o, o, o, o, o, o, o, o, o, o, o, o}}, // Exit (never runs)
}};

bool runs(Job job) {
    return job != Job::BookCommand && job != Job::Exit;
}

// How much a verdict weighs when several running jobs have their say.
int weight(Verdict v) {
    switch (v) {
    case Verdict::Together:
        return 0;
    case Verdict::AfterIt:
        return 1;
    case Verdict::Silent:
    case Verdict::Refused:
        return 2;
    }
    return 0;
}

} // namespace

Verdict verdict(Job running, Job asking) {
    return table[std::size_t(running)][std::size_t(asking)];
}

// ---- JobHandle ---------------------------------------------------------------------------------

JobHandle::JobHandle(JobHandle&& other) noexcept
    : table_(other.table_), id_(other.id_), refusal_(std::move(other.refusal_)) {
    other.table_ = nullptr;
    other.id_ = 0;
}

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
    if (this != &other) {
        end();
        table_ = other.table_;
        id_ = other.id_;
        refusal_ = std::move(other.refusal_);
        other.table_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

JobHandle::~JobHandle() {
    end();
}

void JobHandle::end() {
    if (!table_)
        return;
    JobTable* table = table_;
    table_ = nullptr;
    table->end(id_);
    id_ = 0;
}

// ---- JobTable ----------------------------------------------------------------------------------

Answer JobTable::ask(Job job) const {
    // The running jobs have their say in the order of their kinds, whenever each began.
    Answer answer;
    for (int kind = 0; kind < jobKinds; ++kind) {
        if (!isRunning(Job(kind)))
            continue;
        const Verdict v = verdict(Job(kind), job);
        if (weight(v) > weight(answer.verdict)) {
            answer.verdict = v;
            answer.text = v == Verdict::Refused ? refusalBy(Job(kind)) : QString();
        }
    }
    return answer;
}

JobHandle JobTable::start(Job job, const QString& name, std::function<void()> cancel) {
    JobHandle handle;
    if (!runs(job))
        return handle;
    const Answer answer = ask(job);
    if (!answer.allowed()) {
        handle.refusal_ = answer.text;
        return handle;
    }
    const std::uint64_t id = nextId_++;
    running_.append(Running{id, job, name, std::move(cancel)});
    handle.table_ = this;
    handle.id_ = id;
    return handle;
}

void JobTable::end(std::uint64_t id) {
    for (qsizetype i = 0; i < running_.size(); ++i) {
        if (running_.at(i).id == id) {
            running_.removeAt(i);
            return;
        }
    }
}

bool JobTable::waits(Job asking) const {
    for (const Running& r : running_) {
        if (verdict(r.job, asking) == Verdict::AfterIt)
            return true;
    }
    return false;
}

bool JobTable::isRunning(Job job) const {
    for (const Running& r : running_) {
        if (r.job == job)
            return true;
    }
    return false;
}

QString JobTable::runningName(std::initializer_list<Job> kinds) const {
    for (const Running& r : running_) {
        for (Job kind : kinds) {
            if (r.job == kind)
                return r.name;
        }
    }
    return QString();
}

QString JobTable::printJobName() const {
    return runningName({Job::PrintJob, Job::MergePrint, Job::DirectPrint});
}

QString JobTable::refusalBy(Job running) const {
    switch (running) {
    case Job::PrintJob:
    case Job::MergePrint:
    case Job::DirectPrint:
    case Job::Fax: {
        const QString name = printJobName();
        return QStringLiteral("Not printed: %1 is still printing. Wait for it to finish, or click "
                              "the printer icon to cancel it.")
            .arg(name.isEmpty() ? QStringLiteral("another job") : name);
    }
    case Job::SearchWalk:
    case Job::AssociatesWalk:
    case Job::ExportWalk: {
        const QString name = runningName({Job::SearchWalk, Job::AssociatesWalk, Job::ExportWalk});
        return QStringLiteral("Please wait: %1 is still running.")
            .arg(name.isEmpty() ? QStringLiteral("a search") : name);
    }
    case Job::Import:
        return QStringLiteral("Please wait: the import is writing into the address books.");
    case Job::Purge:
    case Job::AlarmTick:
    case Job::BookCommand:
    case Job::Exit:
        break;
    }
    return QString();
}

bool JobTable::cancelRunning() {
    for (const Running& r : running_) {
        if (r.cancel) {
            // The job may end while it is being cancelled: call a copy.
            const std::function<void()> cancel = r.cancel;
            cancel();
            return true;
        }
    }
    return false;
}

JobTable& jobs() {
    static JobTable table;
    return table;
}

} // namespace core
