#include "platform/launcher.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool SystemLauncher::start(const QString& program, const QStringList& arguments,
                           WindowStyle /*style*/) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

QString SystemLauncher::findProgram(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

namespace {
std::shared_ptr<Launcher>& installed() {
    static std::shared_ptr<Launcher> l;
    return l;
}
} // namespace

Launcher& launcher() {
    static SystemLauncher system;
    return installed() ? *installed() : system;
}

void setLauncher(std::shared_ptr<Launcher> l) {
    installed() = std::move(l);
}

CommandLine splitCommandLine(const QString& line) {
    QStringList parts = QProcess::splitCommand(line);
    CommandLine command;
    if (parts.isEmpty())
        return command;
    command.program = parts.takeFirst();
    command.arguments = parts;
    return command;
}

QString quoteArgument(const QString& argument) {
    if (!argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'\t') &&
        !argument.contains(u'"'))
        return argument;
    QString quoted = argument;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

} // namespace platform
