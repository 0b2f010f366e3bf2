#pragma once

// Profile strings: the INI files every part of the program keeps its data in.
//
// Semantics follow the old profile-string calls that the data files were written with:
// - section and key names compare without regard to letter case, by Unicode's simple case
//   folding (one rule on every machine, whatever its locale; a letter beyond ASCII that would
//   fold into ASCII stays itself); the first match wins;
// - sections and keys keep the order in which they were first written;
// - names and values are trimmed of blanks (spaces and tabs) on reading, and one pair of
//   surrounding quotes (double or single, both the same) is stripped from a value;
// - lines starting with ';' are comments; they and any other lines are kept on rewrite;
// - a missing file reads as empty and is created by its first write.
//
// A write changes only what it writes: the line of the key (or the lines of a removed section,
// or the lines it adds), and every other byte of the file stays as it was, line ends included.
// Nothing is ever cut short or lost: key and section lists are whole, every write reaches the
// disk atomically (temporary file, fsync, rename over the old one), and a write that fails says
// so and leaves the file as it was (what reads give, too).
//
// Text: each line is read as UTF-8 when it is valid UTF-8, else as Windows-1252; a file with a
// UTF-16 byte-order mark is read as UTF-16. A file keeps its encoding: a Windows-1252 file (one
// with any line in that code page) gets each written line in Windows-1252 whenever the line
// fits it, so that the program the file came from reads it; only a line with a character the
// code page lacks (or whose bytes there would read back as UTF-8) is written as UTF-8, which
// this store reads back line by line as written. UTF-16 files stay UTF-16; all other files, and
// new ones, get UTF-8. A UTF-8 byte-order mark stays.
//
// Lines end with LF, with or without CR before it; a file without any LF but with CRs has
// the old Macintosh line ends, CR alone. New lines end like the file's first line (CR alone in
// such a file, CR LF in a new file).
//
// A file that is not text (a NUL byte, or many control characters), or that holds no profile
// structure at all (no section header, and bytes that are not text), cannot be read: reads
// give their defaults, readable() says why, and it is never written, whatever its lines begin
// with.
//
// Writers from several processes: each read-modify-write holds an advisory lock on the folder
// where the file really is (through a symbolic link: the folder of the file it points to,
// which is replaced while the link stays a link) and reads the file again under it. Waiting
// writers line up: each waits for the writes in front of it only, and a writer that cannot get
// the lock within lockTimeout() fails with that reason.
//
// Each file is parsed once and kept in memory while it is unchanged on disk (same size,
// modification and change times, and inode). By default that is checked on every call; with
// StampCheck::OncePerTurn (what the program's own store uses) at most once per turn of the
// event loop, and always under the lock of a write.
//
// Paths are full paths; use Folders to build them. The store finds an existing file whose
// name differs only in letter case (a folder copied from a case-blind file system), listing a
// folder once and remembering the spelling it found.

#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

namespace ini {
struct Data;
}

// ---- The text rules, for callers that keep texts in profile files --------------------------

// What a value written as `written` reads back as: blanks (spaces and tabs) trimmed from both
// ends, then one pair of matching surrounding quotes (double or single) removed.
QString profileReadBack(QStringView written);
// The text to write so that `value` reads back exactly: `value` itself when it already does,
// else `value` inside one more pair of double quotes.
QString profileExactForm(const QString& value);
// A section or key name as the store keeps and compares it: trimmed of blanks.
QStringView profileName(QStringView name);
// True when the store takes both for the same section or key name: equal once trimmed of
// blanks, with letters compared without regard to case (the rule above).
bool sameProfileName(QStringView a, QStringView b);

enum class ProfileNameUse { Section, Key };
// Why `name` cannot be a section (or key) name that reads back as written, as a phrase
// ("it holds \"=\""); empty when it can.
QString profileNameProblem(QStringView name, ProfileNameUse use);
// Why `value` cannot be stored so that it reads back, as a phrase; empty when it can.
QString profileValueProblem(QStringView value);

// ---- A file's content --------------------------------------------------------------------

// A file's content as the store sees it. Copies share the content until one of them changes.
class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&);
    IniDocument& operator=(const IniDocument&);
    // Moves hand the content over without copying it; a moved-from document is valid, with
    // no content one can count on, until something is assigned to it.
    IniDocument(IniDocument&&);
    IniDocument& operator=(IniDocument&&) noexcept;

    // The content of a file of these bytes (any encoding above), and the bytes it writes.
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;
    // Text as UTF-8 bytes; serialize() is the written bytes decoded line by line.
    static IniDocument parse(const QString& text);
    QString serialize() const;

    // False when the bytes hold no profile structure (see above): such a document is empty and
    // refuses every edit; `error()` says why.
    bool readable() const;

    // Value of section/key, trimmed and unquoted; `def` when missing.
    QString value(const QString& section, const QString& key, const QString& def) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const; // in file order, duplicates as stored
    // The keys of the section as `order` sorts them, sorted once for this content of the file:
    // a later call with the same function hands back the list it made, until an edit or a
    // change on disk.
    using KeyOrder = void (*)(QStringList& names);
    QStringList sortedKeys(const QString& section, KeyOrder order) const;
    // Every key of the section with its value as value() reads it, in file order (duplicates as
    // stored): one lookup for a reader that wants a whole record.
    QList<std::pair<QString, QString>> entries(const QString& section) const;
    QStringList sections() const; // in file order

    // Writes the value of the first matching key, or appends the key to the first matching
    // section, or appends a new section at the end of the file. Refuses (returns false, changes
    // nothing and records error()) what profileNameProblem() or profileValueProblem() refuse.
    bool setValue(const QString& section, const QString& key, const QString& value);
    // The same as setValue() for each pair in turn, in one step: keys the section does not
    // hold yet go in together after its last key, so that adding thousands of keys to a long
    // section (a name index) does not move every later line once per key. When any pair would
    // be refused, nothing changes.
    bool setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    void removeKey(const QString& section, const QString& key); // first match only
    void removeSection(const QString& section);                 // first match only
    // The same as removeSection() for each name in turn, in one pass over the file (a purge
    // of thousands of sections): a name given twice takes its first two matches.
    void removeSections(const QStringList& sections);

    // Why the first refused setValue() was refused; empty when none was.
    QString error() const;

private:
    friend struct IniDocumentAccess; // the store's way to the file's bytes
    ini::Data& detach();             // this document's own content, to change
    std::shared_ptr<ini::Data> d;
};

enum class WriteResult { Ok, Failed };

// Not thread-safe: the program uses it from the GUI thread only.
class ProfileStore {
public:
    // The store the program uses; tests may create their own. Once a QCoreApplication exists
    // it checks stamps once per turn of the event loop.
    static ProfileStore& instance();

    ProfileStore();
    ~ProfileStore();

    // GetPrivateProfileString with a key: the value, or `def` when the file, the section or
    // the key is missing, or the file cannot be read (then lastError() says why).
    QString readString(const QString& path, const QString& section, const QString& key,
                       const QString& def = QString());
    // GetPrivateProfileString without a key: every key name of the section, in file order.
    QStringList keys(const QString& path, const QString& section);
    // The same, sorted by `order` once while the file is unchanged (IniDocument::sortedKeys()).
    QStringList sortedKeys(const QString& path, const QString& section,
                           IniDocument::KeyOrder order);
    // GetPrivateProfileString without a section: every section name, in file order.
    QStringList sections(const QString& path);
    bool hasSection(const QString& path, const QString& section);
    // Success when the file can be read (a missing file can: it is empty); else why not, naming
    // the file. Tells "the file could not be read" apart from a missing key.
    Status readable(const QString& path);
    // The file's content, for a caller that reads many values of one file: one lookup of the
    // file instead of one per value. Valid until the next call of the store.
    const IniDocument& document(const QString& path);

    // WritePrivateProfileString with a value.
    bool writeString(const QString& path, const QString& section, const QString& key,
                     const QString& value);
    // WritePrivateProfileString with no value / with no key.
    bool deleteKey(const QString& path, const QString& section, const QString& key);
    bool deleteSection(const QString& path, const QString& section);

    // Several writes as one flush: `edit` changes the file's content, which is written once,
    // atomically, under the folder's lock, and is then what the store holds of the file.
    // Returns false (and keeps the file unchanged; the store reads it again at its next use)
    // when the lock, the read or the write fails or the edit made a refused setValue(). An
    // edit that changes nothing writes nothing (and takes no lock). `edit` runs a second time
    // when the file changed on disk before the lock was taken; it must not call the store.
    bool update(const QString& path, const std::function<void(IniDocument&)>& edit);

    // The error text of the last failed call (for the message shown to the user); each write
    // call clears it first.
    QString lastError() const;

    // How long a write waits for another writer's lock (5 seconds unless set).
    std::chrono::milliseconds lockTimeout() const;
    void setLockTimeout(std::chrono::milliseconds timeout);

    enum class StampCheck {
        EveryCall,   // every call looks at the file on disk (the default)
        OncePerTurn, // once per turn of the event loop: newTurn() starts one
    };
    // OncePerTurn connects newTurn() to the current thread's event dispatcher when there is
    // one (it runs each time the loop is about to wait).
    void setStampCheck(StampCheck check);
    // Files are looked at on disk again at their next use.
    void newTurn();

    // Forget every cached file (tests that change files behind the store's back).
    void clearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
