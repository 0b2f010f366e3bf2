/*
 * Checks appendToFile on real files in a temporary folder: a missing file is created, later text
 * follows the earlier, and a failed append names the path and leaves the old content alone.
 */
#include "platform/append_file.h"

#include "testing/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AppendFileTest, AppendsToWhatIsThereAndCreatesAMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(platform::appendToFile(path, "one\r\n").ok());
    ASSERT_TRUE(platform::appendToFile(path, "two\r\n").ok());
    EXPECT_EQ(contentOf(path), QByteArray("one\r\ntwo\r\n"));
}

TEST(AppendFileTest, AFailedAppendSaysWhyAndLeavesNoPart) {
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath(QStringLiteral("gone/log.txt"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    // The two paths fail for different reasons: opening creates a file but not its missing parent
    // folder, and a folder cannot be opened for writing.
    for (const QString& path : {inMissingFolder, folder}) {
        const platform::Status status = platform::appendToFile(path, "x\r\n");
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
    }

    // A disk that fills up in the middle of the line: none of it stays.
    const QString path = dir.filePath(QStringLiteral("full.txt"));
    ASSERT_TRUE(platform::appendToFile(path, "first\r\n").ok());
    platform::Status full;
    {
        // The first line takes 7 bytes, so a limit of 10 lets through 3 bytes of the second before
        // the write fails; those 3 must go again.
        testing_support::FileSizeLimit limit(10);
        full = platform::appendToFile(path, "a longer second line\r\n");
    }
    EXPECT_FALSE(full.ok());
    EXPECT_EQ(contentOf(path), QByteArray("first\r\n"));
}

} // namespace
