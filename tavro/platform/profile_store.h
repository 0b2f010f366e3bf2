#pragma once

// Profile strings: the INI files every part of the program keeps its data in.
//
// Semantics follow the old profile-string calls that the data files were written with:
// - section and key names compare without regard to ASCII letter case; the first match wins;
// - sections and keys keep the order in which they were first written;
// - names and values are trimmed of blanks (spaces and tabs) on reading, and one pair of
//   surrounding quotes (double or single, both the same) is stripped from a value;
// - lines starting with ';' are comments; they and any other lines are kept on rewrite;
// - a missing file reads as empty and is created by its first write.
//
// Unlike the old calls nothing is ever cut short or lost: key and section lists are whole,
// every write reaches the disk atomically (temporary file, fsync, rename over the old one),
// and a write that fails says so and leaves both the file and the cached copy as they were.
//
// Each file is parsed once and kept in memory while it is unchanged on disk (same size,
// modification time and inode). Files are read as UTF-8 or, when not valid UTF-8, as
// Windows-1252; CR LF and LF line ends are both read. Files are written as UTF-8 with CR LF.
//
// Paths are full paths; use Folders to build them. The store finds an existing file whose
// name differs only in letter case (a folder copied from a case-blind file system).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

class IniDocument;

// A file's content as the store sees it. Edits made through a ProfileStore::update() call
// are applied to a copy and only become the cached content once the file is on disk.
class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&);
    IniDocument& operator=(const IniDocument&);

    static IniDocument parse(const QString& text);
    QString serialize() const; // CR LF lines

    // Value of section/key, trimmed and unquoted; `def` when missing.
    QString value(const QString& section, const QString& key, const QString& def) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const; // in file order, duplicates as stored
    QStringList sections() const;                   // in file order

    // Writes the value of the first matching key, or appends the key to the first matching
    // section, or appends a new section at the end of the file. Refuses (returns false, changes
    // nothing and records error()) a name or value with a line break, and names that could not
    // be read back: an empty name, a key with '=' or starting with ';' or '[', a section
    // with ']'.
    bool setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key); // first match only
    void removeSection(const QString& section);                 // first match only
    // The same as removeSection() for each name in turn, in one pass over the file: for a
    // name given n times, its first n matches go.
    void removeSections(const QStringList& sections);

    // Why the first refused setValue() was refused; empty when none was.
    QString error() const;

private:
    friend struct IniDocumentAccess; // the store's way to the file's bytes
    struct Data;
    std::unique_ptr<Data> d;
};

enum class WriteResult { Ok, Failed };

// Not thread-safe: the program uses it from the GUI thread only.
class ProfileStore {
public:
    // The store the program uses; tests may create their own.
    static ProfileStore& instance();

    ProfileStore();
    ~ProfileStore();

    // GetPrivateProfileString with a key: the value, or `def` when the file, the section or
    // the key is missing.
    QString readString(const QString& path, const QString& section, const QString& key,
                       const QString& def = QString());
    // GetPrivateProfileString without a key: every key name of the section, in file order.
    QStringList keys(const QString& path, const QString& section);
    // GetPrivateProfileString without a section: every section name, in file order.
    QStringList sections(const QString& path);
    bool hasSection(const QString& path, const QString& section);

    // WritePrivateProfileString with a value.
    bool writeString(const QString& path, const QString& section, const QString& key,
                     const QString& value);
    // WritePrivateProfileString with no value / with no key.
    bool deleteKey(const QString& path, const QString& section, const QString& key);
    bool deleteSection(const QString& path, const QString& section);

    // Several writes as one flush: `edit` changes a copy of the file's content; the copy is
    // written once, atomically. Returns false (and keeps file and cache unchanged) when the
    // write fails or the edit made a refused setValue(). An edit that changes nothing writes
    // nothing.
    bool update(const QString& path, const std::function<void(IniDocument&)>& edit);

    // The error text of the last failed call (for the message shown to the user); each write
    // call clears it first.
    QString lastError() const;

    // Forget every cached file (tests that change files behind the store's back).
    void clearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
