#include "platform/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

Result<FolderLock> FolderLock::acquire(const QString& folder, std::chrono::milliseconds timeout) {
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock(-1);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return FolderLock(fd);
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) { // no locks on this file system
            ::close(fd);
            return FolderLock(-1);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            const auto seconds = std::chrono::duration<double>(timeout).count();
            return Result<FolderLock>::failure(
                QStringLiteral("another program has been writing in the folder \"%1\" for %2 "
                               "seconds; try again when it has finished")
                    .arg(folder, QString::number(seconds, 'g', 3)));
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
    }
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
