/*
 * Keeps the claim on printing in one program-wide record: a session fills it when it finds it
 * free, its destructor empties it again, and the static functions read it to tell what runs or to
 * cancel it.
 */
#include "platform/print_session.h"

namespace platform {

namespace {

struct Running {
    bool active = false;
    QString name;
    std::function<void()> cancel;
};

Running& running() {
    static Running r;
    return r;
}

} // namespace

PrintSession::PrintSession(const QString& jobName, std::function<void()> cancel) {
    Running& r = running();
    if (r.active)
        return;
    r.active = true;
    r.name = jobName;
    r.cancel = std::move(cancel);
    claimed_ = true;
}

PrintSession::~PrintSession() {
    // A session that was refused must leave the record alone, or its end would free the printer
    // while the first job still runs.
    if (claimed_)
        running() = Running{};
}

bool PrintSession::busy() {
    return running().active;
}

QString PrintSession::runningJob() {
    return running().name;
}

bool PrintSession::cancelRunning() {
    const Running& r = running();
    if (!r.active || !r.cancel)
        return false;
    // The job may end while it is being cancelled; call a copy.
    const std::function<void()> cancel = r.cancel;
    // True means the job was asked to stop; the claim itself lasts until its session is destroyed.
    cancel();
    return true;
}

QString PrintSession::refusal() {
    const QString name = runningJob();
    return QStringLiteral("Not printed: %1 is still printing. Wait for it to finish, or click "
                          "the printer icon to cancel it.")
        .arg(name.isEmpty() ? QStringLiteral("another job") : name);
}

} // namespace platform
