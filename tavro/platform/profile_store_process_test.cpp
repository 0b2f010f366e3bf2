// The store against other processes: a second writer, a writer killed mid-write, a file-size
// limit that would otherwise kill the program. Children are forked and leave through _exit().

#include "platform/folder_lock.h"
#include "platform/profile_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs `body` in a child process; its exit code, or 128 + the signal that ended it.
template <typename Body> int inChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What a letter file's add does: the index key, the entry's section and the count, in one
// update.
bool addEntry(ProfileStore& store, const QString& file, const QString& name) {
    return store.update(file, [&](IniDocument& doc) {
        doc.setValue(u"SName"_s, name, name);
        doc.setValue(name, u"Last"_s, name);
        doc.setValue(name, u"Phone"_s, u"555-0100"_s);
        const int count = doc.value(u"Number"_s, u"SNu"_s, u"0"_s).trimmed().toInt();
        doc.setValue(u"Number"_s, u"SNu"_s, u" "_s + QString::number(count + 1));
    });
}

TEST(ProfileStoreProcesses, TwoWritersLoseNoAdd) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/SNAMES.DAT"_s;
    constexpr int perWriter = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            ProfileStore store;
            for (int i = 0; i < perWriter; ++i) {
                if (!addEntry(store, file, u"S%1 writer%2"_s.arg(i).arg(w)))
                    ::_exit(1);
            }
            ::_exit(0);
        }
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ProfileStore store;
    EXPECT_EQ(store.keys(file, u"SName"_s).size(), 2 * perWriter);
    EXPECT_EQ(store.sections(file).size(), 2 * perWriter + 2);
    EXPECT_EQ(store.readString(file, u"Number"_s, u"SNu"_s), u"600"_s);
}

TEST(ProfileStoreProcesses, AWriteThatCannotGetTheLockFails) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/TEST.INI"_s;
    put(file, "[S]\r\nk=1\r\n");
    ProfileStore store;
    store.setLockTimeout(std::chrono::milliseconds(150));
    {
        const Result<FolderLock> held = FolderLock::acquire(dir.path(), std::chrono::seconds(1));
        ASSERT_TRUE(held.ok() && held->held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.writeString(file, u"S"_s, u"k"_s, u"2"_s));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
        EXPECT_TRUE(store.lastError().contains(u"another program"_s) &&
                    store.lastError().contains(file))
            << store.lastError().toStdString();
        EXPECT_EQ(contents(file), "[S]\r\nk=1\r\n");
    }
    EXPECT_TRUE(store.writeString(file, u"S"_s, u"k"_s, u"2"_s));
}

// The file after the writer's n-th write: every write replaces both lines in place.
QByteArray version(int n) {
    return "[V]\r\nn=" + QByteArray::number(n) +
           "\r\npayload=" + QByteArray(30000 + n % 997, char('a' + n % 26)) + "\r\n";
}

TEST(ProfileStoreProcesses, AKilledWriterLeavesTheOldFileOrTheNew) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/KILL.INI"_s;
    put(file, version(0));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 4000);
    int last = 0;
    int temporariesSeen = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ProfileStore store;
            int n = store.readString(file, u"V"_s, u"n"_s).toInt();
            for (;;) {
                ++n;
                store.update(file, [&](IniDocument& doc) {
                    doc.setValue(u"V"_s, u"n"_s, QString::number(n));
                    doc.setValue(
                        u"V"_s, u"payload"_s,
                        QString::fromLatin1(version(n).mid(version(n).indexOf("payload=") + 8))
                            .trimmed());
                });
            }
        }
        // Now and then long enough for a write to finish on a slow disk.
        ::usleep(useconds_t(round % 10 == 9 ? 30000 : delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const QByteArray now = contents(file);
        const qsizetype end = now.indexOf("\r\n", 7);
        const int n = end > 7 ? now.mid(7, end - 7).toInt() : -1;
        ASSERT_EQ(now, version(n)) << "round " << round;
        ASSERT_GE(n, last) << "round " << round;
        last = n;
        temporariesSeen = std::max(temporariesSeen, int(entriesOf(dir.path()).size()) - 1);
    }
    EXPECT_GT(last, 0) << "the writer never got a write done";
    // The next write clears what killed writers left.
    ProfileStore store;
    ASSERT_TRUE(store.writeString(file, u"V"_s, u"done"_s, u"1"_s));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{u"KILL.INI"_s}) << temporariesSeen;
}

TEST(ProfileStoreProcesses, StaleTemporariesGoAndHeldOnesStay) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/TEST.INI"_s;
    const QStringList stale = {u".TEST.INI.1a2b3c.tmp"_s, u".TEST.INI.0.tmp"_s};
    const QStringList others = {u".TEST.INI.held.tmp"_s, u".TEST.INI.12345678a.tmp"_s,
                                u".OTHER.INI.1f.tmp"_s, u"TEST.INI.1f.tmp"_s, u".TEST.INI.1f"_s};
    for (const QString& name : stale + others)
        put(dir.path() + u'/' + name, "[half");
    // One that looks stale but is held by a writer.
    put(dir.path() + u"/.TEST.INI.beef.tmp"_s, "[half");
    const int held = ::open(QFile::encodeName(dir.path() + u"/.TEST.INI.beef.tmp"_s).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ProfileStore store;
    ASSERT_TRUE(store.writeString(file, u"S"_s, u"k"_s, u"v"_s));
    QStringList expected = others;
    expected << u".TEST.INI.beef.tmp"_s << u"TEST.INI"_s;
    expected.sort();
    EXPECT_EQ(entriesOf(dir.path()), expected);
    ::close(held);
}

TEST(ProfileStoreProcesses, AFileSizeLimitFailsTheWriteAndKeepsTheFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/TEST.INI"_s;
    put(file, "[S]\r\nk=1\r\n");
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_DFL); // as a fresh program starts
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProfileStore store;
        const bool written = store.writeString(file, u"S"_s, u"k"_s, QString(100, u'x'));
        return !written && store.lastError().contains(u"too large"_s) ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "128 + 25 is a death by SIGXFSZ";
    EXPECT_EQ(contents(file), "[S]\r\nk=1\r\n");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{u"TEST.INI"_s});
}

} // namespace
} // namespace platform
