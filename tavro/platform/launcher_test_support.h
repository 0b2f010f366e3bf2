#pragma once

// A launcher for tests: records every start, finds only the programs it is told are installed
// and starts only those (or every program, when told so).

#include "platform/launcher.h"

#include <QSet>

#include <vector>

namespace platform {

class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString program;
        QStringList arguments;
        WindowStyle style;
    };
    std::vector<Call> calls;
    QSet<QString> installed; // names findProgram finds (as "/usr/bin/" + name)
    bool startFails = false;

    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override {
        calls.push_back({program, arguments, style});
        return !startFails;
    }
    QString findProgram(const QString& name) const override {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
};

// Installs a recording launcher for the life of the object.
struct LauncherScope {
    std::shared_ptr<RecordingLauncher> recorder = std::make_shared<RecordingLauncher>();
    LauncherScope() { setLauncher(recorder); }
    ~LauncherScope() { setLauncher(nullptr); }
    RecordingLauncher* operator->() const { return recorder.get(); }
};

} // namespace platform
