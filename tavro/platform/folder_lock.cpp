#include "platform/folder_lock.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Writers line up for a folder's lock in a queue: a waiter first takes the folder's queue
// lock, then waits for the folder lock itself, and lets the queue go once it has it. A writer
// that has just let the folder lock go must line up behind the one that waited, so a writer
// that writes in a loop cannot take the lock again and again while another waits: with two
// writers they take turns. The queue lock is a file in a folder of this user's own (the
// runtime folder, or one in the temporary folder), named by the data folder's device and
// inode; writers of other users, or of other machines, wait for the folder lock alone.

// The folder for the queue files, created once; empty when there is none that is safe.
const QByteArray& queueFolder() {
    static const QByteArray folder = [] {
        const uid_t me = ::geteuid();
        const auto ours = [me](const QByteArray& path) {
            struct stat st {};
            return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == me &&
                   (st.st_mode & 077) == 0;
        };
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const char* temp = std::getenv("TMPDIR");
        const QByteArray own =
            runtime && *runtime == '/' && ours(QByteArray(runtime))
                ? QByteArray(runtime) + "/tavro-queues"
                : (temp && *temp == '/' ? QByteArray(temp) : QByteArray("/tmp")) +
                      "/tavro-queues-" + QByteArray::number(me);
        ::mkdir(own.constData(), 0700);
        return ours(own) ? own : QByteArray();
    }();
    return folder;
}

// The queue file of the folder open at `folderFd`, or -1.
int openQueue(int folderFd) {
    const QByteArray& folder = queueFolder();
    struct stat st {};
    if (folder.isEmpty() || ::fstat(folderFd, &st) != 0)
        return -1;
    const QByteArray name = folder + '/' + QByteArray::number(quint64(st.st_dev), 16) + '-' +
                            QByteArray::number(quint64(st.st_ino), 16) + ".queue";
    return ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// 0, or the errno of a lock that cannot be had at all (not one held by another).
int lockNow(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int lockWaiting(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// A wait in a helper thread, so that the caller can give up at its time limit. A wait that
// was given up ends in the helper, which then lets go of whatever it got.
struct Wait {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    bool abandoned = false;
    int error = 0; // of the folder lock
    int folderFd = -1;
    int queueFd = -1; // held already when `queued`
    bool queued = false;
};

void waitInLine(const std::shared_ptr<Wait>& wait) {
    if (wait->queueFd >= 0 && !wait->queued) {
        if (lockWaiting(wait->queueFd) != 0) { // no locks there: wait without the queue
            ::close(wait->queueFd);
            wait->queueFd = -1;
        }
        std::lock_guard<std::mutex> guard(wait->mutex);
        if (wait->abandoned) {
            if (wait->queueFd >= 0)
                ::close(wait->queueFd);
            ::close(wait->folderFd);
            return;
        }
    }
    const int error = lockWaiting(wait->folderFd);
    if (wait->queueFd >= 0)
        ::close(wait->queueFd); // the next in line may now wait for the folder
    std::lock_guard<std::mutex> guard(wait->mutex);
    if (wait->abandoned) {
        ::close(wait->folderFd);
        return;
    }
    wait->error = error;
    wait->finished = true;
    wait->cv.notify_all();
}

} // namespace

Result<FolderLock> FolderLock::acquire(const QString& folder, std::chrono::milliseconds timeout) {
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock(-1);

    int queueFd = openQueue(fd);
    bool queued = false;
    if (queueFd >= 0) {
        const int error = lockNow(queueFd);
        queued = error == 0;
        if (error != 0 && error != EWOULDBLOCK) {
            ::close(queueFd);
            queueFd = -1;
        }
    }
    // Nobody in line and the folder free: no need to wait.
    if (queueFd < 0 || queued) {
        const int error = lockNow(fd);
        if (error == 0) {
            if (queueFd >= 0)
                ::close(queueFd);
            return FolderLock(fd);
        }
        if (error != EWOULDBLOCK) { // no locks on this file system
            if (queueFd >= 0)
                ::close(queueFd);
            ::close(fd);
            return FolderLock(-1);
        }
    }

    auto wait = std::make_shared<Wait>();
    wait->folderFd = fd;
    wait->queueFd = queueFd;
    wait->queued = queued;
    std::thread(waitInLine, wait).detach();
    std::unique_lock<std::mutex> guard(wait->mutex);
    if (!wait->cv.wait_for(guard, timeout, [&] { return wait->finished; })) {
        wait->abandoned = true; // the helper closes the files
        const auto seconds = std::chrono::duration<double>(timeout).count();
        return Result<FolderLock>::failure(
            QStringLiteral("another program has been writing in the folder \"%1\" for %2 "
                           "seconds; try again when it has finished")
                .arg(folder, QString::number(seconds, 'g', 3)));
    }
    if (wait->error != 0) { // no locks on this file system
        ::close(fd);
        return FolderLock(-1);
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
