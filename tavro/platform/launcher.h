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

// A command line as a program and its arguments, split as a POSIX shell splits words, but
// nothing is ever expanded or run by a shell:
// - blanks (space, tab, line break) outside quotes separate the words;
// - 'single quotes' keep every character up to the next single quote as it is;
// - "double quotes" keep every character as it is, except that a backslash before one of
//   " \ $ ` stands for that character, and a backslash before a line break removes both;
// - outside quotes a backslash makes the next character an ordinary one (a backslash before a
//   line break removes both);
// - quoted pieces and plain text next to each other make one word, and "" or '' is an empty
//   word of its own.
// `$`, `;`, `|`, `>`, `*` and the like are plain characters. A line whose quote is never closed
// is no command: `complete` is false and the program empty. Empty program when the line holds
// no word.
struct CommandLine {
    QString program;
    QStringList arguments;
    bool complete = true;
};
CommandLine splitCommandLine(const QString& line);
// A path or argument written so that splitCommandLine gives it back whole (in single quotes
// where it needs any).
QString quoteArgument(const QString& argument);

} // namespace platform
