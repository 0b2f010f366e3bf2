// The store against other processes: a second writer, one through a symbolic link, a writer
// that waits while another asks again, a writer killed mid-write, a file-size limit that would
// otherwise kill the program, a read-only file system. Children are forked and leave through
// _exit().

#include "platform/folder_lock.h"
#include "platform/profile_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// A time limit no fair wait reaches on a busy machine: the verdicts below depend on what the
// writers do, not on how fast they run.
constexpr auto kNoTimeLimit = std::chrono::minutes(10);

// Writers that each add `perWriter` entries, writer w through files[w]; true when every add
// succeeded.
bool addConcurrently(const QStringList& files, int perWriter) {
    std::vector<pid_t> writers;
    for (qsizetype w = 0; w < files.size(); ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ProfileStore store;
            store.setLockTimeout(kNoTimeLimit);
            for (int i = 0; i < perWriter; ++i) {
                if (!addEntry(store, files[w], u"S%1 writer%2"_s.arg(i).arg(w)))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    bool all = true;
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return all;
}

TEST(ProfileStoreProcesses, TwoWritersLoseNoAdd) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/SNAMES.DAT"_s;
    constexpr int perWriter = 300;
    EXPECT_TRUE(addConcurrently({file, file}, perWriter));
    ProfileStore store;
    EXPECT_EQ(store.keys(file, u"SName"_s).size(), 2 * perWriter);
    EXPECT_EQ(store.sections(file).size(), 2 * perWriter + 2);
    EXPECT_EQ(store.readString(file, u"Number"_s, u"SNu"_s), u"600"_s);
}

// One writer reaches the file through a symbolic link in another folder: both lock where the
// file is, and the link stays a link.
TEST(ProfileStoreProcesses, AWriterThroughALinkLosesNoAdd) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"a"_s) && QDir(dir.path()).mkdir(u"b"_s));
    const QString real = dir.path() + u"/a/SNAMES.DAT"_s;
    const QString link = dir.path() + u"/b/SNAMES.DAT"_s;
    put(real, "[SName]\r\n\r\n[Number]\r\nSNu= 0\r\n");
    ASSERT_EQ(::symlink("../a/SNAMES.DAT", QFile::encodeName(link).constData()), 0);
    constexpr int perWriter = 200;
    EXPECT_TRUE(addConcurrently({real, link}, perWriter));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());
    ProfileStore store;
    EXPECT_EQ(store.keys(real, u"SName"_s).size(), 2 * perWriter);
    EXPECT_EQ(store.readString(link, u"Number"_s, u"SNu"_s), u"400"_s);
    EXPECT_EQ(entriesOf(dir.path() + u"/b"_s), QStringList{u"SNAMES.DAT"_s});
}

// True when process `pid` waits in the kernel for a file lock.
bool waitsForALock(pid_t pid) {
    QFile locks(u"/proc/locks"_s);
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mine = ' ' + QByteArray::number(pid) + ' ';
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("->") && line.contains(mine))
            return true;
    }
    return false;
}

// A writer that waits for the folder gets it before one that let it go and asks again at
// once, however fast that one is.
TEST(ProfileStoreProcesses, AWaitingWriterGoesBeforeOneThatAsksAgain) {
    if (!QFile::exists(u"/proc/locks"_s))
        GTEST_SKIP() << "no /proc/locks to see a waiting writer";
    QTemporaryDir dir;
    const QString file = dir.path() + u"/TEST.INI"_s;
    put(file, "[S]\r\nk=1\r\n");
    // The child starts before the lock is taken, so that it holds no copy of it.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t waiter = ::fork();
    if (waiter == 0) {
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(2);
        ProfileStore store;
        store.setLockTimeout(kNoTimeLimit);
        ::_exit(store.writeString(file, u"S"_s, u"waiter"_s, u"done"_s) ? 0 : 1);
    }
    std::optional<Result<FolderLock>> held =
        FolderLock::acquire(dir.path(), std::chrono::seconds(1));
    ASSERT_TRUE(held->ok() && (*held)->held());
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[0]);
    ::close(go[1]);
    // The state of the waiter decides, not the clock: the bound only ends a broken run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!waitsForALock(waiter) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_TRUE(waitsForALock(waiter)) << "the writer never lined up for the lock";
    held.reset();
    const Result<FolderLock> again = FolderLock::acquire(dir.path(), kNoTimeLimit);
    ASSERT_TRUE(again.ok() && again->held());
    EXPECT_TRUE(contents(file).contains("waiter=done")) << contents(file).toStdString();
    int status = 0;
    ::waitpid(waiter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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

// On a file system mounted read-only the reason is that, in the system's own words.
TEST(ProfileStoreProcesses, AReadOnlyFileSystemIsNamed) {
    QTemporaryDir dir;
    const QString file = dir.path() + u"/TEST.INI"_s;
    put(file, "[S]\r\nk=1\r\n");
    const QByteArray folder = QFile::encodeName(dir.path());
    const uid_t uid = ::geteuid();
    const int code = inChild([&] {
        // A mount namespace of its own (as a user without privileges, in a user namespace
        // where it is root), with the folder bound read-only.
        if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return 77;
        if (uid != 0) {
            QFile map(u"/proc/self/uid_map"_s);
            if (!map.open(QIODevice::WriteOnly) ||
                map.write("0 " + QByteArray::number(uid) + " 1\n") < 0)
                return 77;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0)
            return 77;
        ProfileStore store;
        const bool written = store.writeString(file, u"S"_s, u"k"_s, u"2"_s);
        const QString expected = QString::fromLocal8Bit(std::strerror(EROFS));
        if (written)
            return 1;
        if (!store.lastError().contains(expected) || !store.lastError().contains(file))
            return 2;
        return 0;
    });
    if (code == 77)
        GTEST_SKIP() << "no mount namespace to make a read-only file system in";
    EXPECT_EQ(code, 0) << "1: written, 2: another reason given";
    EXPECT_EQ(contents(file), "[S]\r\nk=1\r\n");
}

} // namespace
} // namespace platform
