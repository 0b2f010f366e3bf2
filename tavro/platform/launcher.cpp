/*
 * Starts programs detached, finds them on PATH, and turns command lines into words and back.
 * Callers reach a launcher through one shared pointer, which gives way to a built-in system
 * launcher while it is empty. splitCommandLine walks the text once, gathering the current word
 * piece by piece, and quoteArgument writes a word that this walk reads back unchanged.
 */
#include "platform/launcher.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool SystemLauncher::start(const QString& program, const QStringList& arguments,
                           WindowStyle /*style*/) {
    // splitCommandLine gives an empty program for a blank line and for an unclosed quote, so both
    // end here.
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

// Drops this pointer's share in the old launcher, so a reference taken from launcher() before the
// call must not be used after it.
void setLauncher(std::shared_ptr<Launcher> l) {
    installed() = std::move(l);
}

CommandLine splitCommandLine(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false; // a quote, even an empty one, makes a word
    const qsizetype n = line.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (isBlank(c)) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == u'\\') {
            if (i + 1 >= n) { // a backslash at the very end stands for itself
                word += c;
                inWord = true;
            } else if (line[i + 1] == u'\n') {
                // inWord stays as it was: the pieces on both sides join, and between blanks no
                // word arises.
                ++i; // a continued line
            } else {
                word += line[++i];
                inWord = true;
            }
        } else if (c == u'\'') {
            const qsizetype close = line.indexOf(u'\'', i + 1);
            if (close < 0)
                return CommandLine{QString(), {}, false};
            word += line.mid(i + 1, close - i - 1);
            inWord = true;
            // The loop's own ++i then steps past the closing quote.
            i = close;
        } else if (c == u'"') {
            inWord = true;
            bool closed = false;
            for (++i; i < n; ++i) {
                const QChar d = line[i];
                if (d == u'"') {
                    closed = true;
                    break;
                }
                if (d == u'\\' && i + 1 < n) {
                    const QChar next = line[i + 1];
                    if (next == u'\n') {
                        ++i;
                        continue;
                    }
                    if (next == u'"' || next == u'\\' || next == u'$' || next == u'`') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                // A backslash before any other character lands here and is kept, so "\a" in double
                // quotes stays two characters.
                word += d;
            }
            if (!closed)
                return CommandLine{QString(), {}, false};
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    CommandLine command;
    if (words.isEmpty())
        return command;
    command.program = words.takeFirst();
    command.arguments = words;
    return command;
}

QString quoteArgument(const QString& argument) {
    // Must hold every character that splitCommandLine treats specially outside quotes.
    static const QString special = QStringLiteral(" \t\n'\"\\");
    bool plain = !argument.isEmpty();
    for (const QChar c : argument)
        plain = plain && !special.contains(c);
    if (plain)
        return argument;
    QString quoted = argument;
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s', three
    // pieces that read back as one word.
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace platform
