/*
 * Checks that the target may be replaced, fills a temporary file, gives it the right permissions,
 * and renames it into place. Once the temporary file exists, a failure up to the rename removes it
 * and leaves the target as it was. Failures return false with a message built from errno.
 */
#include "atomic_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error) {
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // The same folder keeps the rename within one file system. mkstemp overwrites the XXXXXX in
    // this buffer, so temp then holds the real name.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                        info.fileName() + QStringLiteral(".XXXXXX"));
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // A file the user made read-only stays as it is, as it would with a write in place; a
    // replaced file keeps its permissions.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    // A rename needs write permission on the folder, not the file, so the file is checked here.
    // The mode bits are tested too because access succeeds for root even on a read-only file.
    if (replacing && (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        errno = EACCES;
        return fail("cannot replace the file");
    }
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return fail("cannot create a temporary file");
    qint64 written = 0;
    while (written < contents.size()) {
        // write may take only part of the data, so the loop continues from what was written.
        const ssize_t n = ::write(fd, contents.constData() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // close and unlink can change errno, which fail reads.
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.constData());
            errno = saved;
            return fail("cannot write");
        }
        written += n;
    }
    if (replacing) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        // The mask can only be read by setting it, so it is put back at once. With mask 022 a new
        // file gets 0644 instead of mkstemp's 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail("cannot write");
    }
    if (std::rename(temp.constData(), target.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail("cannot replace the file");
    }
    // Flushing the folder makes the rename itself durable. The new file is already in place, so a
    // failure here is not reported.
    const int dir = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
