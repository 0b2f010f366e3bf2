#pragma once

// One print job at a time in the whole program. Every job that prints (reports, listings, the
// planner page, the week view, the task list, a printed entry) holds a PrintSession while it
// runs; a command that arrives while another job holds one, through a yield point of that job,
// is refused instead of being mixed into the running document.

#include <QString>

#include <functional>

namespace platform {

class PrintSession {
public:
    // Claims the printer for the job of that name. `cancel` is what a click on the printer icon
    // does to this job (empty: the job cannot be cancelled).
    explicit PrintSession(const QString& jobName, std::function<void()> cancel = {});
    ~PrintSession();
    PrintSession(const PrintSession&) = delete;
    PrintSession& operator=(const PrintSession&) = delete;

    // False when another job held the printer: then this session holds nothing.
    bool claimed() const { return claimed_; }

    static bool busy();
    // The name of the running job; empty when none runs.
    static QString runningJob();
    // Cancels the running job as a click on the printer icon does. False when no job runs or
    // the running one cannot be cancelled.
    static bool cancelRunning();

    // What a refused command says (the status line shows it).
    static QString refusal();

private:
    bool claimed_ = false;
};

} // namespace platform
