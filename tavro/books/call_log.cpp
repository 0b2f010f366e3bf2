/*
 * Adds calls to a text log, one line each with date, time and number separated by tabs. line()
 * builds and encodes the whole line first, so append() deals only with bytes: it writes and syncs
 * them, or cuts the file back to its earlier length and reports why.
 */
#include "books/call_log.h"

#include "platform/text_codec.h"
#include "platform/vb_strings.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray CallLog::line(const platform::CivilDateTime& when, const QString& number) {
    const QString text = platform::Format(when.date, QStringLiteral("dd-mmm-yy")) + u'\t' +
                         platform::Format(when, QStringLiteral("hh:nn AM/PM")) + u'\t' + number +
                         QStringLiteral("\r\n");
    return platform::encodeText(text);
}

bool CallLog::append(const platform::CivilDateTime& when, const QString& number,
                     QString* error) const {
    const auto fail = [&](int code) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    const QByteArray bytes = line(when, number);
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errno);
    // The length before writing is the point to cut back to if the line fails.
    struct stat before {};
    ::fstat(fd, &before);
    qsizetype done = 0;
    int code = 0;
    // write may take only part of the bytes, or be interrupted before any. A result of 0 counts as
    // an I/O error, which keeps the loop from running forever.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            code = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // A failed sync also removes the line, so false never leaves a fully written entry behind. The
    // code is kept in a variable because the later calls can change errno.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (code != 0 && done > 0) {
        // No half line stays behind to run into the next one.
        if (::ftruncate(fd, before.st_size) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    return code == 0 ? true : fail(code);
}
