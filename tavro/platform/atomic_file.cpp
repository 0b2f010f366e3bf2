#include "platform/atomic_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

bool fail(QString* error, const QString& text, int code) {
    if (error)
        *error = text + QStringLiteral(": ") + systemError(code);
    return false;
}

// A write past the file-size limit must fail with EFBIG, not kill the program. Looked at
// before every write: a handler someone installed stays.
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

struct Split {
    QByteArray folder; // with the final '/', empty for the current folder
    QByteArray base;
};

Split split(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return Split{target.left(slash + 1), target.mid(slash + 1)};
}

// ".<base>.<1 to 8 lower-case hex digits>.tmp"
bool isTemporaryOf(const char* entry, const QByteArray& base) {
    const qsizetype length = qsizetype(std::strlen(entry));
    const qsizetype digits = length - base.size() - 6; // '.', base, '.', digits, ".tmp"
    if (digits < 1 || digits > 8 || entry[0] != '.' ||
        std::memcmp(entry + 1, base.constData(), size_t(base.size())) != 0 ||
        entry[base.size() + 1] != '.' || std::strcmp(entry + length - 4, ".tmp") != 0)
        return false;
    for (qsizetype i = base.size() + 2; i < length - 4; ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens a new temporary file beside the target and locks it; the lock tells a cleaner that
// the file is being written. A cleaner may remove the file between its creation and the lock:
// then the name no longer leads to it, and another name is tried.
int openTemporary(const QByteArray& target, QByteArray* tempName, mode_t mode) {
    const Split parts = split(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        *tempName = parts.folder + '.' + parts.base + '.' + QByteArray::number(tag, 16) + ".tmp";
        const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(tempName->constData(), &named) == 0 &&
            sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

int removeStaleTemporaries(const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    const Split parts = split(target);
    if (parts.base.isEmpty())
        return 0;
    DIR* dir = ::opendir(parts.folder.isEmpty() ? "." : parts.folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, parts.base))
            continue;
        const QByteArray temp = parts.folder + entry->d_name;
        const int fd = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // Only a plain file of ours that no writer holds, and still the one of that name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == me &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(temp.constData(), &named) == 0 &&
            sameFile(opened, named) && ::unlink(temp.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(
        path, [&](const WritePiece& write) { return write(bytes.constData(), bytes.size()); },
        error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(const WritePiece&)>& produce,
                         QString* error) {
    ignoreFileSizeSignal();
    const QByteArray target = QFile::encodeName(path);
    const QString shown = QLatin1Char('"') + path + QLatin1Char('"');
    if (target.isEmpty() || target.endsWith('/'))
        return fail(error, QStringLiteral("Cannot write ") + shown, EINVAL);

    // A new file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // The rename would replace a file that may not be written (the reason as the system gives
    // it: a read-only file system is not a missing permission); a file without any write
    // permission is read-only for everyone, as the user marked it.
    if (replacing && ::access(target.constData(), W_OK) != 0)
        return fail(error, QStringLiteral("Cannot write ") + shown, errno);
    if (replacing && (old.st_mode & 0222) == 0)
        return fail(error, QStringLiteral("Cannot write ") + shown, EACCES);

    removeStaleTemporaries(path);
    QByteArray temp;
    const int fd = openTemporary(target, &temp, 0666);
    if (fd < 0)
        return fail(error, QStringLiteral("Cannot create a temporary file to write ") + shown,
                    errno);

    // The file stays open, and so locked, until it has its final name.
    const auto abandon = [&](const QString& text) {
        const int code = errno;
        ::unlink(temp.constData());
        ::close(fd);
        return fail(error, text, code);
    };
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(QStringLiteral("Cannot set the permissions to write ") + shown);
    if (!produce([fd](const char* data, qsizetype size) { return writeAll(fd, data, size); }))
        return abandon(QStringLiteral("Cannot write ") + shown);
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("Cannot flush ") + shown + QStringLiteral(" to the disk"));
    if (::rename(temp.constData(), target.constData()) != 0)
        return abandon(QStringLiteral("Cannot replace ") + shown);
    ::close(fd);

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : target.left(slash);
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return fail(error, shown + QStringLiteral(" was written but its folder cannot be flushed"),
                    errno);
    const bool synced = ::fsync(dirFd) == 0;
    const int code = errno;
    ::close(dirFd);
    if (!synced)
        return fail(error, shown + QStringLiteral(" was written but its folder cannot be flushed"),
                    code);
    return true;
}

} // namespace platform
