#include "platform/atomic_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

int openTemporary(const QByteArray& target, QByteArray* tempName, mode_t mode) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        *tempName = folder + '.' + base + '.' + QByteArray::number(tag, 16) + ".tmp";
        const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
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

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    const QString shown = QLatin1Char('"') + path + QLatin1Char('"');
    if (target.isEmpty() || target.endsWith('/'))
        return fail(error, QStringLiteral("Cannot write ") + shown, EINVAL);

    // A new file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // The rename would replace a file that may not be written; a file without any write
    // permission is read-only for everyone, as the user marked it.
    if (replacing && (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0))
        return fail(error, QStringLiteral("Cannot write ") + shown, EACCES);

    QByteArray temp;
    const int fd = openTemporary(target, &temp, 0666);
    if (fd < 0)
        return fail(error, QStringLiteral("Cannot create a temporary file to write ") + shown,
                    errno);

    const auto abandon = [&](const QString& text) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return fail(error, text, code);
    };
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(QStringLiteral("Cannot set the permissions to write ") + shown);
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return abandon(QStringLiteral("Cannot write ") + shown);
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("Cannot flush ") + shown + QStringLiteral(" to the disk"));
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, QStringLiteral("Cannot write ") + shown, code);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, QStringLiteral("Cannot replace ") + shown, code);
    }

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
