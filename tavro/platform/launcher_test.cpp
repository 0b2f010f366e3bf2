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
                             QStringLiteral("say \"hi\""), QStringLiteral("tab\there")};
    for (const QString& name : names) {
        const auto command = platform::splitCommandLine(
            platform::quoteArgument(name) + QStringLiteral(" ") + platform::quoteArgument(name));
        EXPECT_EQ(command.program, name);
        EXPECT_EQ(command.arguments, QStringList{name});
    }
}

// The real launcher: a command substitution in the line is an argument like any other, and a
// program that does not exist is reported as not started.
TEST(SystemLauncher, NoShellBetweenTheLineAndTheProgram) {
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    testing_support::TempFolders temp;
    const QString line = platform::quoteArgument(touch) + QStringLiteral(" ") +
                         platform::quoteArgument(temp.program(QStringLiteral("$(echo x)")));
    const auto command = platform::splitCommandLine(line);
    platform::SystemLauncher launcher;
    ASSERT_TRUE(launcher.start(command.program, command.arguments));
    const QString literal = temp.program(QStringLiteral("$(echo x)"));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(literal) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(literal));
    EXPECT_FALSE(QFileInfo::exists(temp.program(QStringLiteral("x"))));

    EXPECT_FALSE(launcher.start(temp.program(QStringLiteral("no-such-program")), {}));
    EXPECT_FALSE(launcher.start(QString(), {}));
}

} // namespace
