#include "platform/profile_store.h"

#include "platform/atomic_file.h"
#include "platform/file_lookup.h"
#include "platform/folder_lock.h"
#include "platform/ini_document_data.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

struct IniDocumentAccess {
    static const ini::Data& data(const IniDocument& doc) { return *doc.d; }
    static bool changed(const IniDocument& doc) { return doc.d->changed; }
    static ini::Data& own(IniDocument& doc) { return doc.detach(); }
};

namespace {

struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool isFolder = false;

    bool operator==(const FileStamp&) const = default;
};

// 0 and the stamp when the file exists, else the errno of stat().
int stampOf(const QString& path, FileStamp* stamp) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno;
    stamp->size = st.st_size;
    stamp->modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp->changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp->inode = st.st_ino;
    stamp->device = st.st_dev;
    stamp->isFolder = S_ISDIR(st.st_mode);
    return 0;
}

bool missing(int statError) {
    return statError == ENOENT || statError == ENOTDIR;
}

QString quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The whole file; false and `error` when it cannot be read.
bool readAll(const QString& path, QByteArray* bytes, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("Cannot read %1: %2").arg(quoted(path), systemError(errno));
        return false;
    }
    struct stat st {};
    ::fstat(fd, &st);
    if (st.st_size > ini::kMaxFileSize / 2) {
        ::close(fd);
        *error = QStringLiteral("Cannot read %1: the file is too large").arg(quoted(path));
        return false;
    }
    QByteArray out(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    char more[4096]; // what a file that grew while it was read has beyond its size
    for (;;) {
        const bool inside = got < out.size();
        const ssize_t n = inside ? ::read(fd, out.data() + got, size_t(out.size() - got))
                                 : ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            *error = QStringLiteral("Cannot read %1: %2").arg(quoted(path), systemError(code));
            return false;
        }
        if (n == 0)
            break;
        if (!inside) {
            out.truncate(got);
            out.append(more, n);
        }
        got += n;
        if (got > ini::kMaxFileSize / 2) {
            ::close(fd);
            *error = QStringLiteral("Cannot read %1: the file is too large").arg(quoted(path));
            return false;
        }
    }
    ::close(fd);
    out.truncate(got);
    *bytes = std::move(out);
    return true;
}

// Whether the file holds exactly the bytes `expected` hands out piece by piece (read a block at a
// time, never whole); false and `error` when it cannot be read.
bool holdsBytes(
    const QString& path,
    const std::function<bool(const std::function<bool(const char*, qsizetype)>&)>& expected,
    bool* same, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("Cannot read %1: %2").arg(quoted(path), systemError(errno));
        return false;
    }
    constexpr qsizetype blockSize = 65536;
    std::unique_ptr<char[]> block(new char[blockSize]);
    int readError = 0;
    // The next `wanted` bytes of the file, at most a block; fewer at its end.
    const auto next = [&](qsizetype wanted) -> qsizetype {
        qsizetype got = 0;
        while (got < wanted) {
            const ssize_t n = ::read(fd, block.get() + got, size_t(wanted - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                readError = errno;
            if (n <= 0)
                break;
            got += n;
        }
        return got;
    };
    const bool matched = expected([&](const char* data, qsizetype size) {
        while (size > 0) {
            const qsizetype wanted = std::min(size, blockSize);
            if (next(wanted) != wanted || std::memcmp(block.get(), data, size_t(wanted)) != 0)
                return false;
            data += wanted;
            size -= wanted;
        }
        return true;
    });
    *same = matched && next(1) == 0;
    ::close(fd);
    if (readError != 0) {
        *error = QStringLiteral("Cannot read %1: %2").arg(quoted(path), systemError(readError));
        return false;
    }
    return true;
}

// Where a write of `path` goes: through a symbolic link (or a chain of them) the file it points
// to, which need not exist yet; `path` itself otherwise.
QString linkTarget(const QString& path) {
    QString at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray name = QFile::encodeName(at);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray link(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (n <= 0 || n >= link.size())
            return at;
        link.truncate(n);
        const QString next = QFile::decodeName(link);
        const qsizetype slash = at.lastIndexOf(u'/');
        at = next.startsWith(u'/') || slash < 0 ? next : at.left(slash + 1) + next;
    }
    return at; // a loop of links: the write fails and says so
}

const IniDocument& emptyDocument() {
    static const IniDocument empty;
    return empty;
}

} // namespace

struct ProfileStore::Impl {
    struct File {
        QString path;   // the spelling on disk, or the caller's while the file is missing
        QString key;    // clean absolute path
        QString folder; // `path` without its last component
        int statError = ENOENT;
        FileStamp stamp;
        bool loaded = false;
        QByteArray bytes;    // as read or written; shares its data with the document's
        quint64 version = 0; // counts the contents the file was given (read or written)
        IniDocument doc;
        QString readError; // the file exists but cannot be read
        quint64 checkedTurn = 0;
    };
    struct Folder {
        int statError = ENOENT;
        FileStamp stamp;
        bool listed = false;
        FolderNames names;
        quint64 checkedTurn = 0;
    };

    QHash<QString, std::shared_ptr<File>> files;   // by clean absolute path
    QHash<QString, std::shared_ptr<File>> callers; // by the path as a caller gave it
    QHash<QString, Folder> folders;
    QString lastGiven;
    File* lastFile = nullptr; // the file `lastGiven` led to; its File lives in `files`
    quint64 turn = 1;
    StampCheck check = StampCheck::EveryCall;
    QMetaObject::Connection turnHook;
    std::chrono::milliseconds lockTimeout{5000};
    QString lastError;

    static QString folderOf(const QString& path) {
        const qsizetype slash = path.lastIndexOf(u'/');
        return slash < 0    ? QStringLiteral(".")
               : slash == 0 ? QStringLiteral("/")
                            : path.left(slash);
    }

    // The spelling of `name` in `folder`, from one listing per folder while it is unchanged.
    QString match(const QString& folder, QStringView name, bool relist = false) {
        Folder& f = folders[folder];
        if (relist)
            f.listed = false;
        if (f.checkedTurn != turn || relist) {
            FileStamp stamp;
            const int error = stampOf(folder, &stamp);
            if (!f.listed || error != f.statError || !(stamp == f.stamp)) {
                f.names = error == 0 ? FolderNames::list(folder) : FolderNames();
                f.listed = true;
                f.statError = error;
                f.stamp = stamp;
            }
            f.checkedTurn = turn;
        }
        return f.names.match(name);
    }

    // Reads the file again when its stamp differs from the one it was read with.
    void load(File& f, int statError, const FileStamp& stamp) {
        if (f.loaded && statError == f.statError && stamp == f.stamp)
            return;
        f.statError = statError;
        f.stamp = stamp;
        f.loaded = true;
        f.bytes.clear();
        ++f.version;
        f.doc = emptyDocument();
        f.readError.clear();
        if (missing(statError))
            return;
        if (statError != 0) {
            f.readError =
                QStringLiteral("Cannot read %1: %2").arg(quoted(f.path), systemError(statError));
            return;
        }
        if (stamp.isFolder) {
            f.readError =
                QStringLiteral("Cannot read %1: %2").arg(quoted(f.path), systemError(EISDIR));
            return;
        }
        QByteArray bytes;
        if (!readAll(f.path, &bytes, &f.readError))
            return;
        adopt(f, std::move(bytes));
    }

    static void adopt(File& f, QByteArray bytes) {
        f.readError.clear();
        f.doc = IniDocument::fromBytes(bytes);
        f.bytes = std::move(bytes);
        ++f.version;
        if (!f.doc.readable())
            f.readError = QStringLiteral("Cannot read %1: it holds no profile data (it is not "
                                         "a text file, or it is damaged); it is left as it is")
                              .arg(quoted(f.path));
    }

    // The file the caller means, looked at on disk at most once per turn (always when `fresh`).
    File& access(const QString& given, bool fresh) {
        if (check == StampCheck::EveryCall)
            ++turn;
        // Readers ask for one file many times in a row.
        if (!fresh && lastFile && lastFile->checkedTurn == turn &&
            ((given.constData() == lastGiven.constData() && given.size() == lastGiven.size()) ||
             given == lastGiven))
            return *lastFile;
        File& found = locate(given, fresh);
        lastGiven = given;
        lastFile = &found;
        return found;
    }

    File& locate(const QString& given, bool fresh) {
        const auto known = callers.constFind(given);
        if (known != callers.cend() && (*known)->checkedTurn == turn && !fresh)
            return **known;

        FileStamp stamp;
        QString onDisk = given;
        int statError = stampOf(given, &stamp);
        if (missing(statError)) {
            if (known != callers.cend() && (*known)->path != given &&
                stampOf((*known)->path, &stamp) == 0) {
                onDisk = (*known)->path; // the spelling found before
                statError = 0;
            } else {
                const qsizetype slash = given.lastIndexOf(u'/');
                const QStringView name = QStringView(given).sliced(slash + 1);
                if (!name.isEmpty() && name != u"." && name != u"..") {
                    // A folder changed within its time stamp's granularity may be listed
                    // again once.
                    for (int attempt = 0; attempt < 2; ++attempt) {
                        const QString found = match(folderOf(given), name, attempt > 0);
                        if (found.isEmpty() || found == name)
                            break;
                        onDisk = given.left(slash + 1) + found;
                        statError = stampOf(onDisk, &stamp);
                        if (!missing(statError))
                            break;
                        onDisk = given;
                    }
                }
            }
        }

        std::shared_ptr<File> file;
        if (known != callers.cend() && (*known)->path == onDisk) {
            file = *known;
        } else {
            const QString key = QDir::cleanPath(QFileInfo(onDisk).absoluteFilePath());
            std::shared_ptr<File>& shared = files[key];
            if (!shared) {
                shared = std::make_shared<File>();
                shared->key = key;
            }
            if (shared->path != onDisk) {
                shared->path = onDisk;
                shared->folder = folderOf(onDisk);
            }
            file = shared;
            callers.insert(given, file);
        }
        load(*file, statError, stamp);
        file->checkedTurn = turn;
        return *file;
    }

    const IniDocument& read(const QString& path) {
        const File& f = access(path, false);
        if (!f.readError.isEmpty()) {
            lastError = f.readError;
            return emptyDocument();
        }
        return f.doc;
    }

    // The file's content is no longer known: it is read again at its next use.
    static void forget(File& f) {
        f.loaded = false;
        f.bytes.clear();
        f.doc = emptyDocument();
        f.readError.clear();
        ++f.version;
    }

    bool update(const QString& path, const std::function<void(IniDocument&)>& edit) {
        lastError.clear();
        // The edit changes the cached content itself, not a copy of it (a letter file's lines
        // take more room than its bytes): the file's entry holds no content meanwhile, and
        // forgets its content when the edit is not written. The bytes it was read from stay,
        // for the comparison with the file on disk under the lock.
        std::optional<IniDocument> copy;
        File* takenFrom = nullptr;
        quint64 takenVersion = 0;
        const auto giveBack = [&] {
            if (takenFrom && takenFrom->version == takenVersion)
                takenFrom->doc = std::move(*copy);
            takenFrom = nullptr;
        };
        struct ForgetUnlessWritten {
            File*& from;
            quint64& version;
            ~ForgetUnlessWritten() {
                if (from && from->version == version)
                    forget(*from);
            }
        } forgetUnlessWritten{takenFrom, takenVersion};
        const auto apply = [&](File& f) {
            if (takenFrom && takenFrom->version == takenVersion)
                forget(*takenFrom);
            copy.emplace(std::move(f.doc));
            f.doc = emptyDocument();
            takenFrom = &f;
            takenVersion = f.version;
            edit(*copy);
            if (!copy->error().isEmpty()) {
                lastError =
                    QStringLiteral("Cannot write %1: %2.").arg(quoted(f.path), copy->error());
                return false;
            }
            return true;
        };
        // An edit that changes nothing in the file as it is on disk now needs no lock.
        File* file = &access(path, true);
        if (file->readError.isEmpty() && IniDocumentAccess::data(file->doc).keepsBytes) {
            if (!apply(*file))
                return false;
            if (!IniDocumentAccess::changed(*copy)) {
                giveBack();
                return true;
            }
        }
        const quint64 seenVersion = file->version;
        const bool seenLoaded = file->loaded;

        // The lock is taken, and the file replaced, where the file really is: a writer that
        // reaches it through a symbolic link and one that does not share one lock. A link
        // changed while the lock was awaited is followed again.
        QString target;
        std::optional<FolderLock> held;
        File* under = file;
        for (int attempt = 0;; ++attempt) {
            target = linkTarget(under->path);
            Result<FolderLock> lock = FolderLock::acquire(folderOf(target), lockTimeout);
            if (!lock) {
                lastError = QStringLiteral("Cannot write %1: %2.").arg(quoted(path), lock.error());
                return false;
            }
            held.emplace(std::move(lock).value());
            under = &access(path, true);
            const QString now = linkTarget(under->path);
            if (folderOf(now) == folderOf(target)) {
                target = now;
                break;
            }
            held.reset();
            if (attempt == 3) {
                lastError = QStringLiteral("Cannot write %1: its symbolic link keeps changing.")
                                .arg(quoted(path));
                return false;
            }
        }
        File& f = *under;
        // Under the lock the bytes decide, not the stamp: a file replaced by another of the
        // same size, time and reused inode must not pass for the cached one.
        if (f.statError == 0 && !f.stamp.isFolder) {
            bool same = false;
            QString error;
            const auto expected = [&f](const std::function<bool(const char*, qsizetype)>& out) {
                return out(f.bytes.constData(), f.bytes.size());
            };
            if (f.loaded && !holdsBytes(f.path, expected, &same, &error)) {
                lastError = error;
                return false;
            }
            if (!same) {
                QByteArray bytes;
                if (!readAll(f.path, &bytes, &error)) {
                    lastError = error;
                    return false;
                }
                adopt(f, std::move(bytes));
            }
        }
        if (!f.readError.isEmpty()) {
            lastError = f.readError;
            return false;
        }
        if (!IniDocumentAccess::data(f.doc).keepsBytes) {
            lastError = QStringLiteral("Cannot write %1: it holds text that cannot be written "
                                       "back unchanged; it is left as it is")
                            .arg(quoted(f.path));
            return false;
        }
        // The edit runs again only when the file is no longer the one it ran on.
        if (!copy || &f != file || !seenLoaded || f.version != seenVersion) {
            if (!apply(f))
                return false;
        }
        if (!IniDocumentAccess::changed(*copy)) {
            giveBack();
            return true;
        }

        // Through a symbolic link, the file it points to is replaced, not the link.
        // The bytes go straight from the document into the file, and the document, not a
        // reading of the file, becomes the cached content.
        QString error;
        if (!writeFileAtomically(
                target,
                [&](const WritePiece& write) {
                    return IniDocumentAccess::data(*copy).writePieces(write);
                },
                &error)) {
            lastError = error;
            return false;
        }
        FileStamp stamp;
        f.statError = stampOf(f.path, &stamp);
        f.stamp = stamp;
        f.loaded = true;
        f.doc = std::move(*copy);
        copy.reset();
        takenFrom = nullptr;
        f.bytes.clear(); // shares the content's bytes, which settling rearranges
        f.bytes = IniDocumentAccess::own(f.doc).settle();
        ++f.version;
        f.readError.clear();
        f.checkedTurn = turn;
        // A new file may have made the folder's listing old.
        folders.remove(f.folder);
        return true;
    }

    void setStampCheck(StampCheck wanted) {
        check = wanted;
        QObject::disconnect(turnHook);
        if (wanted == StampCheck::OncePerTurn) {
            if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
                turnHook = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                            [this] { ++turn; });
        }
        ++turn;
    }
};

ProfileStore& ProfileStore::instance() {
    static ProfileStore store;
    static const bool hooked = [] {
        if (QCoreApplication::instance())
            store.setStampCheck(StampCheck::OncePerTurn);
        return true;
    }();
    Q_UNUSED(hooked);
    return store;
}

ProfileStore::ProfileStore() : d(std::make_unique<Impl>()) {}

ProfileStore::~ProfileStore() {
    QObject::disconnect(d->turnHook);
}

QString ProfileStore::readString(const QString& path, const QString& section, const QString& key,
                                 const QString& def) {
    return d->read(path).value(section, key, def);
}

QStringList ProfileStore::keys(const QString& path, const QString& section) {
    return d->read(path).keys(section);
}

QStringList ProfileStore::sortedKeys(const QString& path, const QString& section,
                                     IniDocument::KeyOrder order) {
    return d->read(path).sortedKeys(section, order);
}

QStringList ProfileStore::sections(const QString& path) {
    return d->read(path).sections();
}

bool ProfileStore::hasSection(const QString& path, const QString& section) {
    return d->read(path).hasSection(section);
}

Status ProfileStore::readable(const QString& path) {
    const Impl::File& f = d->access(path, false);
    if (f.readError.isEmpty())
        return Status();
    d->lastError = f.readError;
    return Status::failure(f.readError + QLatin1Char('.'));
}

const IniDocument& ProfileStore::document(const QString& path) {
    return d->read(path);
}

bool ProfileStore::writeString(const QString& path, const QString& section, const QString& key,
                               const QString& value) {
    return d->update(path, [&](IniDocument& doc) { doc.setValue(section, key, value); });
}

bool ProfileStore::deleteKey(const QString& path, const QString& section, const QString& key) {
    return d->update(path, [&](IniDocument& doc) { doc.removeKey(section, key); });
}

bool ProfileStore::deleteSection(const QString& path, const QString& section) {
    return d->update(path, [&](IniDocument& doc) { doc.removeSection(section); });
}

bool ProfileStore::update(const QString& path, const std::function<void(IniDocument&)>& edit) {
    return d->update(path, edit);
}

QString ProfileStore::lastError() const {
    return d->lastError;
}

std::chrono::milliseconds ProfileStore::lockTimeout() const {
    return d->lockTimeout;
}

void ProfileStore::setLockTimeout(std::chrono::milliseconds timeout) {
    d->lockTimeout = timeout;
}

void ProfileStore::setStampCheck(StampCheck check) {
    d->setStampCheck(check);
}

void ProfileStore::newTurn() {
    ++d->turn;
}

void ProfileStore::clearCache() {
    d->lastFile = nullptr;
    d->files.clear();
    d->callers.clear();
    d->folders.clear();
    ++d->turn;
}

} // namespace platform
