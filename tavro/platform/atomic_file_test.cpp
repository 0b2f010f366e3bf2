/*
 * Checks writeFileAtomically on real files: after each write, good or failed, the tests look at
 * the target and at the folder's full listing, where a forgotten temporary file would show.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

class AtomicFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // Hidden entries are listed because the temporary files start with a dot.
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(AtomicFile, CreatesAndReplacesKeepingPermissions) {
    const QString target = path(u"ZEMI.INI"_s);
    ASSERT_TRUE(writeFileAtomically(target, "first"));
    EXPECT_EQ(contents(target), "first");
    // 0600 differs from what a new file gets under the usual umask, so finding it after the second
    // write shows that the mode was carried over.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QString error;
    ASSERT_TRUE(writeFileAtomically(target, "second", &error)) << error.toStdString();
    EXPECT_EQ(contents(target), "second");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(entries(), QStringList{u"ZEMI.INI"_s});
}

TEST_F(AtomicFile, FailureNamesThePathAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Taken"_s));
    // The folder "Taken" lets the temporary file be written and fails at the rename, so the
    // clean-up is exercised; in "Missing" the temporary file cannot even be created.
    const QString cases[] = {path(u"Taken"_s), path(u"Missing/NEW.INI"_s)};
    for (const QString& target : cases) {
        QString error;
        EXPECT_FALSE(writeFileAtomically(target, "bytes", &error));
        EXPECT_TRUE(error.contains(target)) << error.toStdString();
        EXPECT_EQ(entries(), QStringList{u"Taken"_s});
    }
    EXPECT_TRUE(QFileInfo(path(u"Taken"_s)).isDir());
}

TEST_F(AtomicFile, AReadOnlyFileIsKept) {
    const QString target = path(u"ZEMI.INI"_s);
    ASSERT_TRUE(writeFileAtomically(target, "old"));
    // A rename needs write permission on the folder, not on the file, so the refusal has to come
    // from the checks made before anything is written.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
    QString error;
    EXPECT_FALSE(writeFileAtomically(target, "new", &error));
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(entries(), QStringList{u"ZEMI.INI"_s});
}

} // namespace
} // namespace platform
