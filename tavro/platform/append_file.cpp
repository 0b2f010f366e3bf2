/*
 * Appends with plain system calls, noting the file's size first so that a failed write or flush
 * can be followed by cutting the file back to that length.
 */
#include "platform/append_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Status appendToFile(const QString& path, const QByteArray& bytes) {
    const auto fail = [&](int code) {
        return Status::failure(
            QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code))));
    };
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errno);
    struct stat before {};
    ::fstat(fd, &before);
    qsizetype done = 0;
    int code = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in as the reason.
            code = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (code != 0 && done > 0) {
        // Take back the part that was written.
        if (::ftruncate(fd, before.st_size) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    // The code was saved when the step failed, because the clean-up calls and close may change
    // errno.
    return code == 0 ? Status() : fail(code);
}

} // namespace platform
