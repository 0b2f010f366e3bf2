/*
 * Tests the choice of folder with environments built by hand, so the path cases do not depend on
 * the real user's settings. The other two tests really enter folders, or fail to, beneath a
 * temporary directory. Since the current directory belongs to the whole process, the test that
 * changes it puts it back.
 */
#include "program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

TEST(ProgramFolder, ComesFromTheEnvironment) {
    const struct {
        const char *home, *data, *user, *expected;
    } cases[] = {
        {"/games/av", "/x", "/u", "/games/av"},
        {"/games/av/", "", "/u", "/games/av"},
        {"/", "", "/u", "/"},
        {"", "/data", "/u", "/data/korvanda"},
        {"", "/data/", "/u", "/data/korvanda"},
        {"", "", "/home/pat", "/home/pat/.local/share/korvanda"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment;
        // An empty string in the table means the variable is left out altogether, so these rows
        // test unset variables rather than empty ones.
        if (*c.home)
            environment.insert(QStringLiteral("KORVANDA_HOME"), QString::fromLatin1(c.home));
        if (*c.data)
            environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromLatin1(c.data));
        environment.insert(QStringLiteral("HOME"), QString::fromLatin1(c.user));
        EXPECT_EQ(ProgramFolder::path(environment), QString::fromLatin1(c.expected)) << c.home;
    }
}

TEST(ProgramFolder, EntersADeepFolderItCreates) {
    // Saved so that later tests do not start inside a temporary folder that has been deleted.
    const QString saved = QDir::currentPath();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Far longer than the 79 characters the old start-up kept.
    QString deep = temp.path();
    // Each round adds 28 characters, 224 in all, on top of the temporary path.
    for (int i = 0; i < 8; ++i)
        deep += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
    QProcessEnvironment environment;
    // The trailing slash also sends this path through the separator trimming.
    environment.insert(QStringLiteral("KORVANDA_HOME"), deep + QLatin1Char('/'));
    QString error;
    EXPECT_TRUE(EnterProgramFolder(&error, environment)) << error.toStdString();
    // The temporary path may run through symbolic links, which the system resolves in the current
    // directory, so the expected path is made canonical too.
    EXPECT_EQ(QDir::currentPath(), QDir(deep).canonicalPath());
    QDir::setCurrent(saved);
}

TEST(ProgramFolder, SaysWhenItCannotEnter) {
    const QString saved = QDir::currentPath();
    QTemporaryDir temp;
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever the user's permissions.
    QFile blocker(temp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("KORVANDA_HOME"), blocker.fileName() + "/game");
    QString error;
    EXPECT_FALSE(EnterProgramFolder(&error, environment));
    EXPECT_TRUE(error.contains(QStringLiteral("game"))) << error.toStdString();
    EXPECT_EQ(QDir::currentPath(), saved);
}
