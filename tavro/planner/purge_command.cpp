/*
 * Asks for confirmation, takes a place in the job table, runs Purge::run, and reports the outcome
 * through the status hook and, if there were problems, one message box. The order matters: a No or
 * a refused job returns false before Purge::run is reached, while trouble met during the purge
 * still returns true. Either hook may be empty, so each is tested before it is called.
 */
#include "planner/purge_command.h"

#include "core/job_table.h"
#include "planner/purge.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QCursor>

namespace planner {

bool purgeBeforeToday(QWidget* parent, platform::ProfileStore& store,
                      const platform::Folders& folders, const platform::CivilDate& today,
                      const PurgeCommandHooks& hooks) {
    auto status = [&](const QString& text) {
        if (hooks.setStatus)
            hooks.setStatus(text);
    };
    if (hooks.showToday)
        hooks.showToday();
    if (platform::messageBox(
            QStringLiteral("Do you really wish to purge all planner data prior to today's date?"),
            platform::Buttons::YesNo, platform::Icon::Question, QStringLiteral("Purge Data?"),
            parent) != platform::Answer::Yes)
        return false;
    // The job table lets the purge run beside any job; it holds its place there to the end.
    const core::JobHandle job = core::jobs().start(core::Job::Purge, QStringLiteral("the purge"));
    if (!job) {
        status(job.refusal());
        return false;
    }

    const QString purging = QStringLiteral("Purging Data, Please Wait...");
    status(purging);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback adds the counts to the base text, as in "Purging Data, Please Wait... 3 of 7".
    // A total of 0 leaves the base text standing.
    const PurgeResult result = Purge::run(store, folders, today, [&](int done, int total) {
        if (total > 0)
            status(purging + QStringLiteral(" %1 of %2").arg(done).arg(total));
    });
    QApplication::restoreOverrideCursor();

    // One run can leave files undeleted and also stop early, so both reports are collected first
    // and joined into a single box.
    QStringList problems;
    if (!result.filesNotDeleted.isEmpty())
        problems << QStringLiteral("These day files could not be deleted; their days stay in "
                                   "the planner and the next purge tries again:\r") +
                        result.filesNotDeleted.join(QStringLiteral(", "));
    if (!result.finished)
        problems << QStringLiteral("The purge could not be finished: ") + result.error;
    if (problems.isEmpty()) {
        status(QStringLiteral("Finished..."));
    } else {
        status(QStringLiteral("Tavelin"));
        platform::messageBox(problems.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                             platform::Icon::Exclamation, QStringLiteral("Purge Data"), parent);
    }
    status(QStringLiteral("Tavelin"));
    return true;
}

} // namespace planner
