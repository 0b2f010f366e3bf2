#pragma once

// Starting other programs. A program starts detached, with its arguments as a list: nothing
// ever goes through a shell, so no text the user types can turn into a second command, a
// redirection or a variable. Tests install a recording launcher.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// How the started program's first window should appear. The desktop's window manager
// decides; a program started here cannot be told to open minimised, so Minimized is passed on
// but shows the program's window as it opens itself.
enum class WindowStyle { Normal, Minimized };

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program (a path, or a name looked up on PATH) detached. False when it could
    // not be started.
    virtual bool start(const QString& program, const QStringList& arguments,
                       WindowStyle style = WindowStyle::Normal) = 0;
    // The full path of a program on PATH, or empty when there is none.
    virtual QString findProgram(const QString& name) const = 0;
};

// The real launcher: QProcess::startDetached.
class SystemLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& arguments,
               WindowStyle style = WindowStyle::Normal) override;
    QString findProgram(const QString& name) const override;
};

// The program's launcher; the system one unless a test installed another.
Launcher& launcher();
// Installs a launcher (nullptr restores the system one).
void setLauncher(std::shared_ptr<Launcher> launcher);

// A command line as a program and its arguments, split the way QProcess::splitCommand does
// (blanks separate, double quotes group, three double quotes stand for one). Empty program
// when the line holds nothing.
struct CommandLine {
    QString program;
    QStringList arguments;
};
CommandLine splitCommandLine(const QString& line);
// A path or argument written so that splitCommandLine gives it back whole.
QString quoteArgument(const QString& argument);

} // namespace platform
