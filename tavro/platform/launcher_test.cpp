/*
 * Checks that quoting and splitting undo each other, that splitting follows shell word rules
 * without expansion, and that the system launcher hands such words to a real program unchanged.
 * The tests of splitting and quoting work on strings alone. The launcher test needs touch on PATH,
 * and looks for the file it creates to see which argument arrived.
 */
#include "platform/launcher.h"
#include "testing/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, QuotedArgumentsComeBackWhole) {
    const QString names[] = {QStringLiteral("/usr/bin/prog"), QStringLiteral("/opt/My Tools/x"),
                             QStringLiteral("say \"hi\""), QStringLiteral("tab\there"),
                             QStringLiteral("it's \\ 'quoted'")};
    for (const QString& name : names) {
        // The same text serves as program and as argument, so the quoting has to hold both at the
        // start of a line and after a blank.
        const auto command = platform::splitCommandLine(
            platform::quoteArgument(name) + QStringLiteral(" ") + platform::quoteArgument(name));
        EXPECT_EQ(command.program, name);
        EXPECT_EQ(command.arguments, QStringList{name});
    }
}

// Words as a POSIX shell makes them (what `printf '<%s>' LINE` shows in sh), with nothing
// expanded.
TEST(CommandLine, SplitsAsTheShellDoesWithoutExpanding) {
    const struct {
        const char* line;
        QStringList words; // the program first
    } cases[] = {
        {"prog one  two", {"prog", "one", "two"}},
        {"  \tprog\t", {"prog"}},
        {"prog 'single q'", {"prog", "single q"}},
        {"prog \"double q\"", {"prog", "double q"}},
        {"prog \"\" ''", {"prog", "", ""}},
        {"prog a\"b c\"d'e f'", {"prog", "ab cde f"}},
        {"prog 'it'\\''s'", {"prog", "it's"}},
        {"prog '\\ \"$x\"'", {"prog", "\\ \"$x\""}},
        {"prog \"a\\\"b\" \"c\\\\d\" \"\\$HOME\" \"\\`x\\`\"",
         {"prog", "a\"b", "c\\d", "$HOME", "`x`"}},
        {"prog \"\\n\\a\"", {"prog", "\\n\\a"}},
        {"prog \"one\\\ntwo\"", {"prog", "onetwo"}},
        {"prog a\\ b \\\"c \\\\ \\'", {"prog", "a b", "\"c", "\\", "'"}},
        {"prog one\\\ntwo \\\n three", {"prog", "onetwo", "three"}},
        {"prog end\\", {"prog", "end\\"}},
        {"prog $(id) `id` ; a | b > c * ~",
         {"prog", "$(id)", "`id`", ";", "a", "|", "b", ">", "c", "*", "~"}},
        {"prog $(echo x)", {"prog", "$(echo", "x)"}}, // no substitution, so a blank splits it
        {"'/opt/My Tools/x' --name=\"Ann Lee\"", {"/opt/My Tools/x", "--name=Ann Lee"}},
        {"prog\none", {"prog", "one"}},
        {"", {}},
        {"   ", {}},
        {"\"\" arg", {"", "arg"}},
    };
    for (const auto& c : cases) {
        const auto command = platform::splitCommandLine(QString::fromUtf8(c.line));
        QStringList words = command.arguments;
        // The program goes back in front when either part has something in it. So "" arg keeps its
        // empty first word, while a blank line compares equal to an empty list.
        if (!command.program.isEmpty() || !command.arguments.isEmpty())
            words.prepend(command.program);
        EXPECT_TRUE(command.complete) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

// The shell refuses a quote that is never closed; so does the run box: nothing is started.
TEST(CommandLine, AnUnclosedQuoteIsNoCommand) {
    // In the third line the backslash escapes the second double quote, which leaves the first one
    // open. The last line is a lone quote with nothing after it to search.
    for (const char* line : {"prog 'open", "prog \"open", "prog \"a\\\"", "'"}) {
        const auto command = platform::splitCommandLine(QString::fromUtf8(line));
        EXPECT_FALSE(command.complete) << line;
        EXPECT_TRUE(command.program.isEmpty()) << line;
        EXPECT_TRUE(command.arguments.isEmpty()) << line;
    }
}

// Plain means plain to splitCommandLine, not to a shell: $(x) stays bare because nothing here
// expands it. The empty argument needs its quotes, or it would vanish among the blanks.
TEST(CommandLine, QuotingLeavesPlainWordsAlone) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {{"/usr/bin/prog", "/usr/bin/prog"},
                 {"/opt/My Tools/x", "'/opt/My Tools/x'"},
                 {"it's", "'it'\\''s'"},
                 {"", "''"},
                 {"a\\b", "'a\\b'"},
                 {"$(x)", "$(x)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::quoteArgument(QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.quoted))
            << c.argument;
        // The word in front makes the argument land in the list, where even an empty one shows up
        // as an entry.
        const auto back = platform::splitCommandLine(
            QStringLiteral("prog ") + platform::quoteArgument(QString::fromUtf8(c.argument)));
        EXPECT_EQ(back.arguments, QStringList{QString::fromUtf8(c.argument)}) << c.argument;
    }
}

// The real launcher: a command substitution in the line is an argument like any other, and a
// program that does not exist is reported as not started.
TEST(SystemLauncher, NoShellBetweenTheLineAndTheProgram) {
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    testing_support::TempFolders temp;
    // The blank in $(echo x) makes quoteArgument put that path in single quotes; without them it
    // would split into two arguments.
    const QString line = platform::quoteArgument(touch) + QStringLiteral(" ") +
                         platform::quoteArgument(temp.program(QStringLiteral("$(echo x)")));
    const auto command = platform::splitCommandLine(line);
    platform::SystemLauncher launcher;
    ASSERT_TRUE(launcher.start(command.program, command.arguments));
    const QString literal = temp.program(QStringLiteral("$(echo x)"));
    QElapsedTimer waited;
    waited.start();
    // The program runs detached and start returns without waiting for it to finish, so the test
    // looks for the file every 20 ms, for about ten seconds at most.
    while (!QFileInfo::exists(literal) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(literal));
    // A shell that carried out the substitution would have turned the name into x.
    EXPECT_FALSE(QFileInfo::exists(temp.program(QStringLiteral("x"))));

    EXPECT_FALSE(launcher.start(temp.program(QStringLiteral("no-such-program")), {}));
    // The empty program is turned down by start itself, before QProcess is asked; the missing one
    // above is reported by startDetached.
    EXPECT_FALSE(launcher.start(QString(), {}));
}

} // namespace
