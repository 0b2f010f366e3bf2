/*
 * Exercises an INI-file store and the in-memory document beneath it. The store tests place raw
 * bytes in a temporary folder with plain Qt file calls, run reads or edits through the store, and
 * then compare both the returned values and the bytes on disk, so a wrong answer cannot be hidden
 * by the store's own cache. Table-driven cases that edit mostly get a numbered file each, which
 * keeps one case's cached content out of the next. The cache tests change files from outside
 * between two reads. The last group leaves the disk and checks the document by reaching one result
 * in two ways, such as a batch edit against single edits, or a document already read many times
 * against a fresh one.
 */
#include "platform/profile_store.h"
#include "testing/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Passed as the default to reads, so that an absent key or file can be told from a key whose value
// is empty. No test file holds this text as a value.
const QString kMissing = u"<missing>"_s;

// The test framework builds a new fixture for each test, so each starts with an empty folder and a
// store that has read nothing. The folder is declared before the store and therefore outlives it
// on destruction.
class ProfileStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ProfileStore store;

    // Only joins text; the file need not exist, and the name may itself hold a folder, as in
    // "Missing/NEW.INI".
    QString path(const QString& name = u"TEST.INI"_s) const { return dir.path() + u'/' + name; }

    // Creates the file or overwrites it in place, so an existing file keeps its inode. The bytes
    // are on disk on return because the destructor of QFile closes it. A failed ASSERT leaves this
    // helper only; the calling test runs on with the failure recorded.
    static void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Reads past the store straight from disk. A file that cannot be opened gives the marker text,
    // which lets a table use the same bytes for "no file".
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Tells whether a file was replaced by another one under the same name, which equal contents
    // cannot show. Gives 0 when the file cannot be looked up.
    static ino_t inodeOf(const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // Hidden entries are included so that a temporary or lock file left behind by a write shows
    // up. Sorting by name makes the list comparable with a fixed one.
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// ---- Reading --------------------------------------------------------------------------------

TEST_F(ProfileStoreTest, ReadsWithProfileSemantics) {
    // Section and key are the names asked for, value is the expected answer. Blanks go first, then
    // at most one matching pair of quotes: `  " a "  ` becomes `" a "` and then ` a ` with its
    // inner blanks kept, while `""x""` loses just the outer pair and gives `"x"`. A repeated
    // section is not merged: a key found only in the second one counts as missing.
    const struct {
        const char* name;
        QByteArray file;
        QString section, key, value;
    } cases[] = {
        {"names ignore case", "[Main]\r\nColor=red\r\n", u"mAIN"_s, u"COLOR"_s, u"red"_s},
        {"first key wins", "[S]\r\nk=1\r\nK=2\r\n", u"S"_s, u"k"_s, u"1"_s},
        {"first section wins", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n", u"S"_s, u"a"_s, u"1"_s},
        {"second section unread", "[S]\r\na=1\r\n[s]\r\nb=3\r\n", u"S"_s, u"b"_s, kMissing},
        {"blanks trimmed", "[ S\t]\r\n \tk \t= \t v w \t\r\n", u"S"_s, u"k"_s, u"v w"_s},
        {"asked names trimmed", "[S]\r\nk=1\r\n", u" S\t"_s, u"\tk "_s, u"1"_s},
        {"one pair of quotes", "[S]\r\nk=\"\"x\"\"\r\n", u"S"_s, u"k"_s, u"\"x\""_s},
        {"quotes after trimming", "[S]\r\nk=  \" a \"  \r\n", u"S"_s, u"k"_s, u" a "_s},
        {"empty quotes", "[S]\r\nk=\"\"\r\n", u"S"_s, u"k"_s, u""_s},
        {"lone quote kept", "[S]\r\nk=\"\r\n", u"S"_s, u"k"_s, u"\""_s},
        {"opening quote only", "[S]\r\nk=\"a\r\n", u"S"_s, u"k"_s, u"\"a"_s},
        {"single quotes", "[S]\r\nk='x y'\r\n", u"S"_s, u"k"_s, u"x y"_s},
        {"mixed quotes kept", "[S]\r\nk='x\"\r\n", u"S"_s, u"k"_s, u"'x\""_s},
        {"empty value is not missing", "[S]\r\nk=\r\n", u"S"_s, u"k"_s, u""_s},
        {"split at the first =", "[S]\r\nk=a=b\r\n", u"S"_s, u"k"_s, u"a=b"_s},
        {"comment skipped", "[S]\r\n  ;k=1\r\nk=2\r\n", u"S"_s, u"k"_s, u"2"_s},
        {"comment is no key", "[S]\r\n;k=1\r\n", u"S"_s, u";k"_s, kMissing},
        {"line without =", "[S]\r\nk\r\nk=2\r\n", u"S"_s, u"k"_s, u"2"_s},
        {"keys before a section", "k=1\r\n[S]\r\n", u"S"_s, u"k"_s, kMissing},
        {"LF line ends", "[S]\nk=1\nj=2\n", u"S"_s, u"j"_s, u"2"_s},
        {"no final line end", "[S]\r\nk=1", u"S"_s, u"k"_s, u"1"_s},
        {"header comment", "[S] ; note\r\nk=1\r\n", u"S"_s, u"k"_s, u"1"_s},
        {"missing section", "[S]\r\nk=1\r\n", u"T"_s, u"k"_s, kMissing},
        {"Windows-1252", "[S]\r\nk=S\xD8REN \x93hi\x94\r\n", u"S"_s, u"k"_s, u"SØREN “hi”"_s},
        {"UTF-8", "[S]\r\nk=S\xC3\x98REN\r\n", u"S"_s, u"k"_s, u"SØREN"_s},
        {"UTF-8 with mark", "\xEF\xBB\xBF[S]\r\nk=1\r\n", u"S"_s, u"k"_s, u"1"_s},
        {"non-ASCII names ignore case", "[S]\r\n\xC3\xB8=1\r\n", u"S"_s, u"Ø"_s, u"1"_s},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A file of its own per case, starting with 1.INI, so no answer can come from content
        // cached for the case before.
        const QString file = path(QString::number(++n) + u".INI"_s);
        put(file, c.file);
        EXPECT_EQ(store.readString(file, c.section, c.key, kMissing), c.value) << c.name;
    }
    // A file that does not exist reads like one without the key: the default comes back.
    EXPECT_EQ(store.readString(path(u"NONE.INI"_s), u"S"_s, u"k"_s, kMissing), kMissing);
}

TEST_F(ProfileStoreTest, EnumeratesInFileOrder) {
    // Has something to leave out at several places: a key before any section, a comment, a line
    // without "=" and a line with an empty name.
    put(path(), "k=0\r\n[One]\r\nb=1\r\n;c=2\r\na=3\r\nB=4\r\nodd\r\n=5\r\n"
                "[two]\r\nx=1\r\n[ONE]\r\nz=9\r\n");
    // Duplicates stay in the list in their own spelling, so both "b" and "B" appear, although
    // reading either name gives the first. Key "z" is absent because it stands in the second
    // section of that name.
    EXPECT_EQ(store.keys(path(), u"one"_s), (QStringList{u"b"_s, u"a"_s, u"B"_s}));
    // Sections are listed as they stand in the file, repeated names included.
    EXPECT_EQ(store.sections(path()), (QStringList{u"One"_s, u"two"_s, u"ONE"_s}));
    EXPECT_TRUE(store.hasSection(path(), u"TWO"_s));
    EXPECT_FALSE(store.hasSection(path(), u"three"_s));
    EXPECT_TRUE(store.keys(path(), u"three"_s).isEmpty());
    EXPECT_TRUE(store.sections(path(u"NONE.INI"_s)).isEmpty());
}

// Repeats the basic rules on a section of 5001 keys, where lookup goes through a hash. File order,
// first-key-wins and edits must come out as they do in a small section.
TEST_F(ProfileStoreTest, LargeSectionIsWhole) {
    QByteArray file = "[AName]\r\n";
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        file += "Name" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        expected << u"Name"_s + QString::number(i);
    }
    // Differs from Name100 only in case, so it is hidden while the earlier key exists and must
    // surface once that one is deleted.
    file += "name100=again\r\n"; // a later duplicate
    expected << u"name100"_s;
    put(path(), file);

    EXPECT_EQ(store.keys(path(), u"aname"_s), expected);
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"NAME4999"_s), u"4999"_s);
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"NAME100"_s), u"100"_s);

    // Removing a key of a large section makes a later duplicate the one that is read.
    ASSERT_TRUE(store.deleteKey(path(), u"AName"_s, u"Name100"_s));
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"NAME100"_s), u"again"_s);
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"NAME101"_s), u"101"_s);
    ASSERT_TRUE(store.writeString(path(), u"AName"_s, u"New"_s, u"n"_s));
    ASSERT_TRUE(store.writeString(path(), u"AName"_s, u"Name4000"_s, u"changed"_s));
    // Drops what the store kept after the two writes, so the checks below read the file itself.
    store.clearCache();
    const QStringList keys = store.keys(path(), u"AName"_s);
    // 5000 numbered keys and one duplicate make 5001; deleting Name100 leaves 5000, and adding New
    // gives 5001 again. Changing Name4000 rewrites its line and adds none.
    ASSERT_EQ(keys.size(), 5001);
    EXPECT_EQ(keys.last(), u"New"_s);
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"name4000"_s), u"changed"_s);
    // The line just before the changed one must still be found under its own name.
    EXPECT_EQ(store.readString(path(), u"AName"_s, u"name3999"_s), u"3999"_s);
}

// ---- Writing --------------------------------------------------------------------------------

using Operation = std::function<bool(ProfileStore&, const QString&)>;

// Turns an edit into a value that a table can hold and run later against any store and path. The
// strings are captured by copy because the arguments in the tables are temporaries that are gone
// when the operation runs.
Operation write(const QString& section, const QString& key, const QString& value) {
    return [=](ProfileStore& s, const QString& p) { return s.writeString(p, section, key, value); };
}
Operation removeKey(const QString& section, const QString& key) {
    return [=](ProfileStore& s, const QString& p) { return s.deleteKey(p, section, key); };
}
// Takes out the first section of that name; a later one with the same name stays, as the byte
// comparisons below show.
Operation removeSection(const QString& section) {
    return [=](ProfileStore& s, const QString& p) { return s.deleteSection(p, section); };
}

TEST_F(ProfileStoreTest, WritesFilesByteForByte) {
    const QByteArray none = "<missing>";
    // Each row names the complete file before and after one edit. A replaced line keeps the key's
    // stored spelling but loses its indentation and the blanks around "=": `  kEY = old ` set
    // through "KEY" becomes `kEY=new`. A new key goes behind the last key of the first matching
    // section, or behind the comments when there is no key, and in both cases ahead of the empty
    // line that separates the next section.
    const struct {
        const char* name;
        // Bytes on disk at the start, or the marker for no file. The UTF-16 rows pass an explicit
        // length because a constructor given just the pointer would stop at the first zero byte: 2
        // bytes of mark and 5 characters of 2 bytes make 12, and the five characters of the added
        // line bring it to 22.
        QByteArray before;
        Operation op;
        // The whole file is compared, so a change to a line the edit should not touch fails too.
        // New lines take the file's own line end: `[A]\nx=1` first gets the missing LF after x=1,
        // then an empty line, then the section with LF ends. They also take its encoding: in a
        // Windows-1252 file "€" is written as the single byte 80.
        QByteArray after;
    } cases[] = {
        {"new file", none, write(u"Section"_s, u"Key"_s, u"value"_s), "[Section]\r\nKey=value\r\n"},
        {"empty file", "", write(u"S"_s, u"k"_s, u"v"_s), "[S]\r\nk=v\r\n"},
        {"stored spelling kept", "[S]\r\n  kEY = old \r\nz=1\r\n",
         write(u"s"_s, u"KEY"_s, u"new"_s), "[S]\r\nkEY=new\r\nz=1\r\n"},
        {"value as given", "[S]\r\n", write(u"S"_s, u"k"_s, u" \"a\" ;x"_s),
         "[S]\r\nk= \"a\" ;x\r\n"},
        {"UTF-8 value", "", write(u"S"_s, u"k"_s, u"Ø“”"_s),
         "[S]\r\nk=\xC3\x98\xE2\x80\x9C\xE2\x80\x9D\r\n"},
        {"new key after the last key", "[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\ny=2\r\n",
         write(u"a"_s, u"z"_s, u"3"_s), "[A]\r\nx=1\r\nz=3\r\n;note\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in a keyless section", "[A]\r\n;note\r\n\r\n[B]\r\n",
         write(u"A"_s, u"k"_s, u"v"_s), "[A]\r\n;note\r\nk=v\r\n\r\n[B]\r\n"},
        {"new key goes to the first of two", "[S]\r\na=1\r\n\r\n[S]\r\nb=2\r\n",
         write(u"S"_s, u"b"_s, u"3"_s), "[S]\r\na=1\r\nb=3\r\n\r\n[S]\r\nb=2\r\n"},
        {"new section after an empty line", "[A]\r\nx=1\r\n", write(u"B"_s, u"k"_s, u"v"_s),
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"existing empty line reused", "[A]\r\nx=1\r\n\r\n", write(u"B"_s, u"k"_s, u"v"_s),
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"LF and no final line end", "[A]\nx=1", write(u"B"_s, u"k"_s, u"v"_s),
         "[A]\nx=1\n\n[B]\nk=v\n"},
        {"CR LF after an LF line kept", "[A]\nx=1\r\ny=2", write(u"a"_s, u"X"_s, u"3"_s),
         "[A]\nx=3\r\ny=2"},
        {"unterminated last line replaced", "[A]\r\nx=1", write(u"a"_s, u"X"_s, u"3"_s),
         "[A]\r\nx=3"},
        {"lines before any section", "k=1\r\n", write(u"S"_s, u"k"_s, u"v"_s),
         "k=1\r\n\r\n[S]\r\nk=v\r\n"},
        {"comments and odd lines kept", "; head\r\n[S]\r\n; c\r\nodd line\r\nk=1\r\n",
         write(u"S"_s, u"k"_s, u"2"_s), "; head\r\n[S]\r\n; c\r\nodd line\r\nk=2\r\n"},
        {"Windows-1252 stays Windows-1252", "[S]\r\nn=\x93\xD8\r\n",
         write(u"S"_s, u"k"_s, u"“Ø€”"_s), "[S]\r\nn=\x93\xD8\r\nk=\x93\xD8\x80\x94\r\n"},
        {"UTF-8 beside Windows-1252 keeps Windows-1252", "[S]\r\nn=\x93\r\nu=\xC3\x98\r\n",
         write(u"S"_s, u"k"_s, u"Ø"_s), "[S]\r\nn=\x93\r\nu=\xC3\x98\r\nk=\xD8\r\n"},
        {"a rewritten UTF-8 line takes the file's code page", "[S]\r\na=\xC3\x98\r\nb=\xD8\r\n",
         write(u"s"_s, u"A"_s, u"ø"_s), "[S]\r\na=\xF8\r\nb=\xD8\r\n"},
        {"mark kept", "\xEF\xBB\xBF[S]\r\n", write(u"S"_s, u"k"_s, u"v"_s),
         "\xEF\xBB\xBF[S]\r\nk=v\r\n"},
        {"UTF-16 stays UTF-16", QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12),
         write(u"S"_s, u"k"_s, u"Ø"_s),
         QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xD8\0\r\0\n\0", 22)},
        {"odd lines kept byte for byte", "[S]\r\n  x = \"1\" \r\n\x01\xFF junk\r\n[T]\r\n",
         write(u"T"_s, u"k"_s, u"v"_s), "[S]\r\n  x = \"1\" \r\n\x01\xFF junk\r\n[T]\r\nk=v\r\n"},
        {"first key removed", "[S]\r\na=1\r\nA=2\r\n", removeKey(u"s"_s, u"A"_s), "[S]\r\nA=2\r\n"},
        {"first section removed with its comments",
         "[A]\r\nx=1\r\n\r\n[B]\r\n;c\r\ny=2\r\n\r\n[C]\r\nz=3\r\n[b]\r\nw=4\r\n",
         removeSection(u"b"_s), "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n[b]\r\nw=4\r\n"},
        {"removed section's name free again", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         [](ProfileStore& s, const QString& p) {
             // Deleting B leaves the empty line after x=1 in place; the new section B then uses it
             // as its separator instead of adding another.
             return s.deleteSection(p, u"B"_s) && s.writeString(p, u"B"_s, u"k"_s, u"v"_s);
         },
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = path(QString::number(++n) + u".INI"_s);
        // For the marker the file is left uncreated, so the operation itself has to create it.
        if (c.before != none)
            put(file, c.before);
        store.readString(file, u"S"_s, u"k"_s); // the edit starts from a cached copy
        EXPECT_TRUE(c.op(store, file)) << c.name << ": " << store.lastError().toStdString();
        EXPECT_EQ(contents(file), c.after) << c.name;
        EXPECT_EQ(store.lastError(), QString()) << c.name;
    }
}

// After a write the store keeps what it wrote instead of reading the file again: what it holds
// must be what reading the file gives, also where reading decides from the whole file (the
// code page, the line end new lines get, lines without a line end).
TEST_F(ProfileStoreTest, WhatAWriteKeepsIsWhatReadingTheFileGives) {
    // Rewrites one line a hundred times with values of over 2000 characters. More than 200,000
    // characters pass through a file that holds just one such value at a time, so text that was
    // replaced must not turn up in what the store keeps.
    const auto many = [](ProfileStore& s, const QString& p) {
        const QString longValue(2000, u'x');
        for (int i = 0; i < 100; ++i) {
            if (!s.writeString(p, u"S"_s, u"k"_s, longValue + QString::number(i)))
                return false;
        }
        return true;
    };
    // Each row runs one edit, compares the kept content with a fresh reading of the file, then
    // runs a second edit on both. The rows are chosen so that the first edit alters something that
    // reading derives from the whole file: in "last Windows-1252 line replaced", the byte 93 that
    // marked the code page disappears, so the following "Ø" must be encoded as a new reader would
    // encode it.
    const struct {
        const char* name;
        QByteArray before;
        Operation first;
        // Run twice, once on the store that made the first edit and once on a store that has just
        // read a copy, so it must give the same result from equal files.
        Operation then;
    } cases[] = {
        {"new file", "<missing>", write(u"S"_s, u"k"_s, u"v"_s), write(u"T"_s, u"k"_s, u"Ø"_s)},
        {"last Windows-1252 line replaced", "[S]\r\nn=\x93\r\nk=1\r\n",
         write(u"S"_s, u"n"_s, u"plain"_s), write(u"S"_s, u"u"_s, u"Ø"_s)},
        {"Windows-1252 line added", "[S]\r\nk=1\r\n", write(u"S"_s, u"n"_s, u"Ø"_s),
         write(u"S"_s, u"u"_s, u"é"_s)},
        {"first line's end changes with it", "[A]\nx=1\n[B]\r\ny=2\r\n", removeSection(u"A"_s),
         write(u"C"_s, u"k"_s, u"v"_s)},
        {"line without an end gets one", "[A]\r\nx=1", write(u"A"_s, u"y"_s, u"2"_s),
         write(u"A"_s, u"x"_s, u"3"_s)},
        {"LF file without an end", "[A]\nx=1", write(u"B"_s, u"k"_s, u"v"_s),
         write(u"A"_s, u"z"_s, u"2"_s)},
        {"one line left", "[A]\r\nx=1\r\n[B]\r\n", removeSection(u"A"_s),
         write(u"B"_s, u"k"_s, u"v"_s)},
        {"nothing left", "[A]\r\nx=1\r\n", removeSection(u"A"_s), write(u"B"_s, u"k"_s, u"v"_s)},
        {"LF file emptied", "[A]\nx=1\n", removeSection(u"A"_s), write(u"B"_s, u"k"_s, u"v"_s)},
        {"CR-only file down to a line without an end", "[A]\rx=1\r[B]", removeSection(u"A"_s),
         write(u"B"_s, u"k"_s, u"v"_s)},
        {"a line that got an end keeps it when the first line changes", "[A]\r\nx=1\r\n[B]\ny=2",
         write(u"B"_s, u"z"_s, u"3"_s),
         [](ProfileStore& s, const QString& p) {
             // Removing A makes `[B]\n` the first line, with another line end than the old first
             // line had. The end that y=2 received from the earlier write must stay as it is on
             // disk, so kept content and file are compared between the two edits as well.
             return s.deleteSection(p, u"A"_s) && s.document(p).toBytes() == contents(p) &&
                    s.writeString(p, u"C"_s, u"k"_s, u"v"_s);
         }},
        {"CR-only lines", "[A]\rx=1\r", write(u"A"_s, u"y"_s, u"2"_s),
         write(u"B"_s, u"k"_s, u"v"_s)},
        {"mark kept", "\xEF\xBB\xBF[S]\nk=1\n", write(u"S"_s, u"j"_s, u"2"_s),
         write(u"T"_s, u"k"_s, u"v"_s)},
        {"UTF-16", QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12), write(u"S"_s, u"k"_s, u"Ø"_s),
         write(u"S"_s, u"j"_s, u"v"_s)},
        {"a shorter line before others", "[S]\r\nk=a long value\r\nj=2\r\ni=3\r\nh=4\r\n",
         [](ProfileStore& s, const QString& p) {
             // Two edits in one update: the first shortens an early line by 11 characters, the
             // second adds more text than that at the end. The content as a whole grows although
             // lines in the middle move towards the front.
             return s.update(p, [](IniDocument& doc) {
                 doc.setValue(u"S"_s, u"k"_s, u"1"_s);
                 doc.setValue(u"T"_s, u"more"_s, u"than the line lost"_s);
             });
         },
         write(u"S"_s, u"g"_s, u"5"_s)},
        {"a longer line before others", "[S]\r\nk=1\r\nj=2\r\ni=3\r\n[T]\r\nh=4\r\n",
         write(u"S"_s, u"k"_s, u"a long value"_s), write(u"T"_s, u"g"_s, u"5"_s)},
        {"many rewrites of one line", "[S]\r\nk=1\r\n[T]\r\nj=2\r\n", many,
         write(u"T"_s, u"i"_s, u"3"_s)},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = path(QString::number(++n) + u".INI"_s);
        // Uses the number already raised on the line above, so the file and its copy share it.
        const QString copy = path(QString::number(n) + u"-copy.INI"_s);
        if (c.before != "<missing>")
            put(file, c.before);
        // Stops the test on failure, since the comparisons below mean nothing unless the first
        // edit was written.
        ASSERT_TRUE(c.first(store, file)) << c.name << ": " << store.lastError().toStdString();
        EXPECT_EQ(store.document(file).toBytes(), contents(file)) << c.name;
        // A second path with equal bytes, so the fresh store can read and then edit without
        // touching the file under test.
        put(copy, contents(file));
        ProfileStore fresh;
        // Walks what the file really holds and asks the store for the same. A repeated section
        // name is looked up by name, so both sides answer from the first one.
        for (const QString& section : fresh.sections(copy)) {
            EXPECT_EQ(store.keys(file, section), fresh.keys(copy, section)) << c.name;
            for (const QString& key : fresh.keys(copy, section))
                EXPECT_EQ(store.readString(file, section, key),
                          fresh.readString(copy, section, key))
                    << c.name;
        }
        // Catches what the loop cannot: a section the store still holds but the file no longer
        // has, or sections in another order.
        EXPECT_EQ(store.sections(file), fresh.sections(copy)) << c.name;
        // The next write from what the store kept is the one from a fresh reading of the file.
        ASSERT_TRUE(c.then(store, file)) << c.name;
        // Both edits start from equal bytes. A difference afterwards means the store kept a
        // different encoding, line end or line position than reading gives.
        ASSERT_TRUE(c.then(fresh, copy)) << c.name;
        EXPECT_EQ(contents(file), contents(copy)) << c.name;
        // The kept content must match the disk after the second write too, not just after a first
        // one.
        EXPECT_EQ(store.document(file).toBytes(), contents(file)) << c.name;
    }
}

// The store edits the content it holds rather than a copy; a document a caller took from it
// keeps what it had.
TEST_F(ProfileStoreTest, ADocumentTakenFromTheStoreStaysAsItWas) {
    put(path(), "[S]\r\nk=1\r\n");
    // Taken before the edits, and held through one write that succeeds and one update that is
    // refused.
    const IniDocument taken = store.document(path());
    ASSERT_TRUE(store.writeString(path(), u"S"_s, u"k"_s, u"2"_s));
    // The first change is valid and the second is not because of its line break. The update as a
    // whole fails, after the document was already changed in memory.
    EXPECT_FALSE(store.update(path(), [](IniDocument& doc) {
        doc.setValue(u"S"_s, u"k"_s, u"3"_s);
        doc.setValue(u"S"_s, u"bad"_s, u"line\nbreak"_s);
    }));
    EXPECT_EQ(taken.value(u"S"_s, u"k"_s, kMissing), u"1"_s);
    // The value 3 set inside the refused update must not be visible to readers.
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"2"_s);
    EXPECT_EQ(contents(path()), "[S]\r\nk=2\r\n");
}

TEST_F(ProfileStoreTest, NoChangeWritesNothing) {
    // LF line ends and a lower-case key: asking for "K" must still be recognised as the same line
    // with the same value.
    const QByteArray before = "[S]\nk=1\n";
    const struct {
        const char* name;
        Operation op;
    } cases[] = {
        {"same value", write(u"S"_s, u"K"_s, u"1"_s)},
        {"missing key", removeKey(u"S"_s, u"j"_s)},
        {"missing section", removeSection(u"T"_s)},
        {"empty update",
         [](ProfileStore& s, const QString& p) { return s.update(p, [](IniDocument&) {}); }},
    };
    for (const auto& c : cases) {
        put(path(), before);
        // Taken after the file is laid out again, so that any difference comes from the operation.
        const ino_t inode = inodeOf(path());
        EXPECT_TRUE(c.op(store, path())) << c.name;
        EXPECT_EQ(contents(path()), before) << c.name;
        // Equal bytes alone would also pass if the store had written an identical new file in
        // place of the old one; the inode rules that out.
        EXPECT_EQ(inodeOf(path()), inode) << c.name;
    }
    // Deleting from a file that does not exist succeeds, since there is nothing left to delete.
    EXPECT_TRUE(store.deleteKey(path(u"NONE.INI"_s), u"S"_s, u"k"_s));
    EXPECT_TRUE(store.deleteSection(path(u"NONE.INI"_s), u"S"_s));
    // Neither delete may have created NONE.INI, and no helper file may remain.
    EXPECT_EQ(entries(), QStringList{u"TEST.INI"_s});
}

TEST_F(ProfileStoreTest, RefusesWhatWouldNotReadBack) {
    const QByteArray before = "[S]\r\nk=1\r\n";
    put(path(), before);
    // Every row would come back as something else if written. With key "a=b" the line would be
    // `a=b=v`, which reads as key "a" with value "b=v"; ";k" would be a comment, "[k" would look
    // like a section header, and " " is empty after trimming. A line break in any of the three
    // parts would start a new line.
    const struct {
        QString section, key, value;
    } cases[] = {
        {u"S"_s, u"k"_s, u"a\r\nb"_s}, {u"S"_s, u"k"_s, u"a\nb"_s}, {u"S"_s, u"k"_s, u"a\rb"_s},
        {u"S"_s, u"k\n"_s, u"v"_s},    {u"S\r"_s, u"k"_s, u"v"_s},  {u"S"_s, u"a=b"_s, u"v"_s},
        {u"S"_s, u" "_s, u"v"_s},      {u"S"_s, u";k"_s, u"v"_s},   {u"S"_s, u"[k"_s, u"v"_s},
        {u""_s, u"k"_s, u"v"_s},       {u"a]b"_s, u"k"_s, u"v"_s},
    };
    for (const auto& c : cases) {
        // The rows carry no name, so the three parts joined by "|" identify the failing one.
        const std::string shown = (c.section + u'|' + c.key + u'|' + c.value).toStdString();
        EXPECT_FALSE(store.writeString(path(), c.section, c.key, c.value)) << shown;
        EXPECT_TRUE(store.lastError().contains(path())) << shown;
        EXPECT_EQ(contents(path()), before) << shown;
    }
    // After all the refusals the store still answers with the old value, so none of the attempts
    // stayed in its cache.
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"1"_s);
}

TEST_F(ProfileStoreTest, UpdateWritesAllEditsOrNone) {
    put(path(), "[S]\r\nk=1\r\n");
    // Later edits see earlier ones: "j" is added and taken away again within the update and leaves
    // no trace in the file.
    ASSERT_TRUE(store.update(path(), [](IniDocument& doc) {
        doc.setValue(u"S"_s, u"k"_s, u"2"_s);
        doc.setValue(u"S"_s, u"j"_s, u"3"_s);
        doc.setValue(u"T"_s, u"x"_s, u"4"_s);
        doc.removeKey(u"S"_s, u"j"_s);
    }));
    const QByteArray written = "[S]\r\nk=2\r\n\r\n[T]\r\nx=4\r\n";
    EXPECT_EQ(contents(path()), written);

    // The bad edit stands in the middle. The valid one before it and the removal after it must
    // both be dropped along with it.
    EXPECT_FALSE(store.update(path(), [](IniDocument& doc) {
        doc.setValue(u"S"_s, u"k"_s, u"9"_s);
        doc.setValue(u"S"_s, u"bad"_s, u"line\nbreak"_s);
        doc.removeSection(u"T"_s);
    }));
    EXPECT_TRUE(store.lastError().contains(u"line break"_s)) << store.lastError().toStdString();
    EXPECT_EQ(contents(path()), written);
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"2"_s);
    // Asks the store rather than the file: the removal of T must not survive in the kept content
    // either.
    EXPECT_TRUE(store.hasSection(path(), u"T"_s));
}

TEST_F(ProfileStoreTest, EveryCharacterItAcceptsReadsBack) {
    // Each name is tried as section and as key where the format allows it. They hold characters
    // that could be mistaken for syntax or dropped, such as a byte order mark, typographic quotes,
    // a no-break space or a character outside the 16-bit range.
    const QString names[] = {
        u"\uFEFFSmith, John"_s, u"Ø\uFEFF"_s,    u"a\u0001b"_s,    u"😀 emoji"_s,  u"x\u00A0y"_s,
        u"[double[open"_s,      u"semi;colon"_s, u"key]bracket"_s, u"‘quoted’"_s,
    };
    // Includes values that plain writing would change, such as one with outer blanks and one in
    // quotes, as well as the empty value.
    const QString values[] = {
        u"\uFEFF"_s,   u"\uFEFFvalue"_s, u"tab\tinside"_s,  u"😀"_s, u"\"quoted\""_s,
        u" padded "_s, u"a=b=c"_s,       u"\u0085\u2028"_s, u""_s,
    };
    int n = 0;
    for (const QString& name : names) {
        const QString file = path(QString::number(++n) + u".INI"_s);
        // A section name cannot hold "]" and a key cannot start with "[", so such a name is tried
        // in the other role and a plain name stands in here.
        const QString section = name.contains(u']') ? u"S"_s : name;
        const QString key = name.startsWith(u'[') ? u"k"_s : name;
        for (const QString& value : values) {
            // The exact form is the text to store so that reading returns the value unchanged,
            // even where trimming or quote removal would otherwise alter it.
            ASSERT_TRUE(store.writeString(file, section, key, profileExactForm(value)))
                << store.lastError().toStdString();
            // The first pass reads what the store kept after writing; the cache is then cleared,
            // so the second pass reads the file.
            for (int fresh = 0; fresh < 2; ++fresh) {
                EXPECT_EQ(store.readString(file, section, key, kMissing), value)
                    << name.toStdString() << " = " << value.toStdString();
                // Listed names are compared with what profileName makes of the given one, not with
                // the raw text.
                EXPECT_TRUE(store.keys(file, section).contains(profileName(key).toString()));
                EXPECT_TRUE(store.sections(file).contains(profileName(section).toString()));
                store.clearCache();
            }
            // What is written as given reads back as the rules say.
            ASSERT_TRUE(store.writeString(file, section, key, value));
            // For the value `"quoted"`, written as given, reading takes off the pair of quotes and
            // yields `quoted`; profileReadBack has to predict such results.
            EXPECT_EQ(store.readString(file, section, key, kMissing), profileReadBack(value));
        }
        ASSERT_TRUE(store.deleteSection(file, section));
        // Deleting must find the section under each unusual name, just as reading did.
        EXPECT_FALSE(store.hasSection(file, section)) << name.toStdString();
    }
}

TEST_F(ProfileStoreTest, RefusesWhatCannotBeKept) {
    // The first half of a surrogate pair followed by an ordinary letter. It stands for no
    // character, so there is no valid UTF-8 for it.
    const QString lone = QString(QChar(0xD800)) + u"x"_s;
    const struct {
        QString section, key, value;
        // Part of the error text expected, so that a refusal for another reason does not pass.
        const char* why;
    } cases[] = {
        {u"S"_s, QString(QChar(u'\0')) + u"k"_s, u"v"_s, "null character"},
        {QString(QChar(u'\0')), u"k"_s, u"v"_s, "null character"},
        {u"S"_s, u"k"_s, u"a"_s + QChar(u'\0') + u"b"_s, "null character"},
        {u"S"_s, lone, u"v"_s, "lone surrogate"},
        {u"S"_s, u"k"_s, lone, "lone surrogate"},
    };
    put(path(), "[S]\r\nk=1\r\n");
    for (const auto& c : cases) {
        EXPECT_FALSE(store.writeString(path(), c.section, c.key, c.value)) << c.why;
        EXPECT_TRUE(store.lastError().contains(QLatin1String(c.why)))
            << store.lastError().toStdString();
        EXPECT_EQ(contents(path()), "[S]\r\nk=1\r\n") << c.why;
    }
    // An empty result means the name is usable. The blank in front is ignored, so " ; x" starts
    // with ";": as a key its line would be a comment, while inside the brackets of a section
    // header it does no harm.
    EXPECT_EQ(profileNameProblem(u" ; x"_s, ProfileNameUse::Key), u"it starts with \";\""_s);
    EXPECT_EQ(profileNameProblem(u" ; x"_s, ProfileNameUse::Section), QString());
    EXPECT_EQ(profileNameProblem(u"a]"_s, ProfileNameUse::Section), u"it holds \"]\""_s);

    // A Windows-1252 file takes what its code page holds in it; a line that does not fit is
    // written as UTF-8, and every line reads back as written.
    const QByteArray old = "[S]\r\nname=J\xF6rg\r\n";
    // Byte F6 followed by "r" is not valid UTF-8, which makes this a Windows-1252 file.
    put(path(u"OLD.INI"_s), old);
    ASSERT_TRUE(store.writeString(path(u"OLD.INI"_s), u"S"_s, u"k"_s, u"Grüße €"_s));
    // The literal is split after DF because "e" is a hexadecimal digit and would otherwise be
    // taken into the escape.
    EXPECT_EQ(contents(path(u"OLD.INI"_s)), old + "k=Gr\xFC\xDF"
                                                  "e \x80\r\n");
    ASSERT_TRUE(store.writeString(path(u"OLD.INI"_s), u"S"_s, u"l"_s, u"Łódź"_s));
    // Its Windows-1252 bytes would read back as UTF-8 ("ö"): written as UTF-8 too.
    ASSERT_TRUE(store.writeString(path(u"OLD.INI"_s), u"S"_s, u"m"_s, u"Ã¶"_s));
    // "Łódź" has letters the code page lacks. "Ã¶" does fit, but as the bytes C3 B6, which are
    // also the UTF-8 form of "ö"; as UTF-8 it takes four bytes, C3 83 C2 B6, and stays
    // unambiguous. The lines before these two keep their single-byte form.
    EXPECT_EQ(contents(path(u"OLD.INI"_s)), old +
                                                "k=Gr\xFC\xDF"
                                                "e \x80\r\nl=" +
                                                u"Łódź"_s.toUtf8() + "\r\nm=" + u"Ã¶"_s.toUtf8() +
                                                "\r\n");
    // From here the values come from decoding the mixed file, not from what the store remembers
    // having written.
    store.clearCache();
    EXPECT_EQ(store.readString(path(u"OLD.INI"_s), u"S"_s, u"name"_s), u"Jörg"_s);
    EXPECT_EQ(store.readString(path(u"OLD.INI"_s), u"S"_s, u"k"_s), u"Grüße €"_s);
    EXPECT_EQ(store.readString(path(u"OLD.INI"_s), u"S"_s, u"l"_s), u"Łódź"_s);
    EXPECT_EQ(store.readString(path(u"OLD.INI"_s), u"S"_s, u"m"_s), u"Ã¶"_s);
}

TEST_F(ProfileStoreTest, ReadsUtf16AndMixedLines) {
    // Builds UTF-16 bytes with a mark by hand, so the expected files do not depend on the code
    // under test. The loop runs over 16-bit units, so the emoji comes out as two units of two
    // bytes.
    const auto utf16 = [](const QString& text, bool littleEndian) {
        QByteArray bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // Low byte first for little endian: "Ø", U+00D8, gives D8 00, and 00 D8 in the other
            // order.
            bytes.append(char(littleEndian ? u & 0xFF : u >> 8));
            bytes.append(char(littleEndian ? u >> 8 : u & 0xFF));
        }
        return bytes;
    };
    const QString page = u"[Text]\r\nText=Café Chr$(13) 😀\r\n"_s;
    for (const bool le : {true, false}) {
        put(path(), utf16(page, le));
        EXPECT_EQ(store.readString(path(), u"text"_s, u"TEXT"_s), u"Café Chr$(13) 😀"_s);
        ASSERT_TRUE(store.writeString(path(), u"Text"_s, u"Text"_s, u"Ø"_s));
        // The comparison covers the mark and the byte order, both of which a write must keep.
        EXPECT_EQ(contents(path()), utf16(u"[Text]\r\nText=Ø\r\n"_s, le));
    }
    // Half a character cannot be written back unchanged: the file is read, never rewritten.
    QByteArray broken = utf16(u"[S]\r\nk="_s, true) + QByteArray("\x00\xD8\r\x00\n\x00", 6);
    // The appended six bytes are the unit D800, half of a pair, followed by CR and LF. Their
    // length is given because they hold zero bytes.
    put(path(), broken);
    // The broken half still counts as one character of the value; which character it becomes is
    // left open.
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s).size(), 1);
    // The key written is another one than the damaged one: the refusal concerns the whole file,
    // because any write would have to reproduce the broken line as well.
    EXPECT_FALSE(store.writeString(path(), u"S"_s, u"j"_s, u"1"_s));
    EXPECT_EQ(contents(path()), broken);

    // Lines of a file that mixes UTF-8 and Windows-1252 each read in their own encoding.
    put(path(), "[S]\r\nu=J\xC3\xB6rg\r\nw=J\xF6rg\r\n[J\xF6rg]\r\nk=1\r\n");
    EXPECT_EQ(store.readString(path(), u"S"_s, u"u"_s), u"Jörg"_s);
    EXPECT_EQ(store.readString(path(), u"S"_s, u"w"_s), u"Jörg"_s);
    EXPECT_EQ(store.readString(path(), u"Jörg"_s, u"K"_s), u"1"_s);
}

TEST_F(ProfileStoreTest, FileWithoutProfileDataIsNeverWritten) {
    // Fixed data, the same in each run. The factor is odd, so 256 steps in a row give each byte
    // value once; the 4096 bytes hold each value 16 times, zero included.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    put(path(), garbage);
    // Reading names from such a file gives an empty list rather than an error; the reason has to
    // be asked for through readable().
    EXPECT_EQ(store.keys(path(), u"SName"_s), QStringList());
    const Status readable = store.readable(path());
    ASSERT_FALSE(readable.ok());
    EXPECT_TRUE(readable.error().contains(path()) && readable.error().contains(u"no profile"_s))
        << readable.error().toStdString();
    EXPECT_FALSE(store.writeString(path(), u"Number"_s, u"SNu"_s, u" 0"_s));
    EXPECT_FALSE(store.deleteSection(path(), u"S"_s));
    EXPECT_EQ(contents(path()), garbage);

    // Text without sections, a missing file and an empty one are readable, and written.
    put(path(u"TEXT.INI"_s), "just a note\r\n");
    put(path(u"EMPTY.INI"_s), "");
    // NONE.INI is not created beforehand: a missing file counts as readable and the write creates
    // it.
    for (const QString& name : {u"TEXT.INI"_s, u"EMPTY.INI"_s, u"NONE.INI"_s}) {
        EXPECT_TRUE(store.readable(path(name)).ok()) << name.toStdString();
        EXPECT_TRUE(store.writeString(path(name), u"S"_s, u"k"_s, u"v"_s)) << name.toStdString();
    }
    // The text stays in front, and the new section follows after an empty line.
    EXPECT_EQ(contents(path(u"TEXT.INI"_s)), "just a note\r\n\r\n[S]\r\nk=v\r\n");
}

// Files of the old program: old Macintosh line ends, and a Windows-1252 file after a value its
// code page cannot hold. Every edit is checked byte for byte.
TEST_F(ProfileStoreTest, OldFilesAreEditedLineByLineInTheirOwnForm) {
    // Lines end in CR alone, with an empty line between sections. The value of SNu begins with a
    // blank, which reading trims but the file keeps.
    const QByteArray cr = "[SName]\rSmith, John=Smith, John\r\r[Smith, John]\rLast=Smith\r"
                          "Phone=1\r\r[Number]\rSNu= 1\r";
    // The edits must leave CR as the only line end; the added section gets one CR for the empty
    // line and then its own lines. In the Windows-1252 rows a line already stored as UTF-8 (C5 81
    // for "Ł") stays as it is, while new text such as "Zoë" takes the single byte EB.
    const struct {
        const char* name;
        QByteArray before;
        Operation op;
        QByteArray after;
    } cases[] = {
        {"CR: a value replaced", cr, write(u"smith, john"_s, u"PHONE"_s, u"2"_s),
         "[SName]\rSmith, John=Smith, John\r\r[Smith, John]\rLast=Smith\rPhone=2\r\r"
         "[Number]\rSNu= 1\r"},
        {"CR: a key added", cr, write(u"Smith, John"_s, u"Fax"_s, u"3"_s),
         "[SName]\rSmith, John=Smith, John\r\r[Smith, John]\rLast=Smith\rPhone=1\rFax=3\r\r"
         "[Number]\rSNu= 1\r"},
        {"CR: a section added", cr, write(u"Jones, Al"_s, u"Last"_s, u"Jones"_s),
         cr + "\r[Jones, Al]\rLast=Jones\r"},
        {"CR: a section removed", cr, removeSection(u"Smith, John"_s),
         "[SName]\rSmith, John=Smith, John\r\r[Number]\rSNu= 1\r"},
        {"CR: no final line end", "[S]\rk=1", write(u"S"_s, u"j"_s, u"2"_s), "[S]\rk=1\rj=2\r"},
        {"CR: the count written again changes nothing", cr, write(u"Number"_s, u"SNu"_s, u" 1"_s),
         cr},
        {"Windows-1252 after a line it cannot hold", "[S]\r\nn=J\xF6rg\r\nl=\xC5\x81ukasz\r\n",
         write(u"S"_s, u"k"_s, u"Zoë"_s), "[S]\r\nn=J\xF6rg\r\nl=\xC5\x81ukasz\r\nk=Zo\xEB\r\n"},
        {"Windows-1252 header of a new section", "[S]\r\nn=J\xF6rg\r\nl=\xC5\x81ukasz\r\n",
         write(u"Müller"_s, u"Last"_s, u"Müller"_s),
         "[S]\r\nn=J\xF6rg\r\nl=\xC5\x81ukasz\r\n\r\n[M\xFCller]\r\nLast=M\xFCller\r\n"},
        {"section names fold beyond ASCII", "[MÜLLER]\r\nLast=x\r\n",
         write(u"Müller"_s, u"Last"_s, u"y"_s), "[MÜLLER]\r\nLast=y\r\n"},
        {"key names fold beyond ASCII", "[S]\r\n\xC9TAGE=1\r\n", write(u"s"_s, u"étage"_s, u"2"_s),
         "[S]\r\n\xC9TAGE=2\r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = path(QString::number(++n) + u".INI"_s);
        put(file, c.before);
        const ino_t inode = inodeOf(file);
        store.readString(file, u"S"_s, u"k"_s); // the edit starts from a cached copy
        EXPECT_TRUE(c.op(store, file)) << c.name << ": " << store.lastError().toStdString();
        EXPECT_EQ(contents(file), c.after) << c.name;
        // The row that writes " 1" over the same stored text must leave the file unreplaced. The
        // comparison is with the text as stored, since reading would give "1" without the blank.
        if (c.before == c.after) {
            EXPECT_EQ(inodeOf(file), inode) << c.name;
        }
    }

    // A Windows-1252 file that took one line of UTF-8 goes on writing its own code page.
    const QString old = path(u"OLD.INI"_s);
    // Starts as Windows-1252, then takes one name the code page cannot hold, between two that fit.
    put(old, "[S]\r\nn=J\xF6rg\r\n");
    ASSERT_TRUE(store.writeString(old, u"S"_s, u"a"_s, u"Łukasz"_s));
    ASSERT_TRUE(store.writeString(old, u"S"_s, u"b"_s, u"Zoë"_s));
    ASSERT_TRUE(store.writeString(old, u"S"_s, u"n"_s, u"Jörg Müller"_s));
    // "n" is replaced where it stood and the new keys follow in the order written. The UTF-8 line
    // of "a" must not turn "Zoë" or "Müller" into UTF-8.
    EXPECT_EQ(contents(old), "[S]\r\nn=J\xF6rg M\xFCller\r\na=\xC5\x81ukasz\r\nb=Zo\xEB\r\n");
    store.clearCache();
    EXPECT_EQ(store.readString(old, u"S"_s, u"a"_s), u"Łukasz"_s);
    EXPECT_EQ(store.readString(old, u"S"_s, u"b"_s), u"Zoë"_s);
}

TEST_F(ProfileStoreTest, CrOnlyFileReadsLineByLine) {
    // If CR alone did not end a line, the whole file would be a single line and its later sections
    // would not be found.
    put(path(), "[SName]\rSmith, John=Smith, John\rJones, Al = Jones, Al \r\r[Smith, John]\r"
                "Last=Smith\r\r[Number]\rSNu= 2\r");
    EXPECT_EQ(store.keys(path(), u"SNAME"_s), (QStringList{u"Smith, John"_s, u"Jones, Al"_s}));
    EXPECT_EQ(store.readString(path(), u"Smith, John"_s, u"Last"_s), u"Smith"_s);
    // The blanks around "=" and at the end of the line are trimmed, although the value holds a
    // blank and a comma of its own.
    EXPECT_EQ(store.readString(path(), u"SName"_s, u"Jones, Al"_s), u"Jones, Al"_s);
    EXPECT_EQ(store.readString(path(), u"Number"_s, u"SNu"_s), u"2"_s);
    EXPECT_EQ(store.sections(path()), (QStringList{u"SName"_s, u"Smith, John"_s, u"Number"_s}));
}

TEST_F(ProfileStoreTest, NamesFoldCaseBeyondAsciiByOneRule) {
    // The second header holds "Ø" as the single byte D8 while the lines above it are UTF-8.
    // Folding has to work on the decoded letters, so that "ørsted" finds it.
    put(path(), "[MÜLLER]\r\nStraße=1\r\nÉTAGE=2\r\n[\xD8RSTED]\r\nk=3\r\n");
    EXPECT_EQ(store.readString(path(), u"Müller"_s, u"STRASSE"_s, kMissing), kMissing)
        << "simple folding: ß stays one letter";
    EXPECT_EQ(store.readString(path(), u"müller"_s, u"straße"_s), u"1"_s);
    EXPECT_EQ(store.readString(path(), u"Müller"_s, u"étage"_s), u"2"_s);
    EXPECT_EQ(store.readString(path(), u"ørsted"_s, u"K"_s), u"3"_s);
    EXPECT_TRUE(store.hasSection(path(), u"ØRSTED"_s));
    // The comparison ignores outer blanks as well as case, like the lookup does.
    EXPECT_TRUE(sameProfileName(u"MÜLLER"_s, u" Müller"_s));
    // Greek has two small forms of sigma; the one at the end of the word must match the same
    // capital as the others.
    EXPECT_TRUE(sameProfileName(u"ΣΊΣΥΦΟΣ"_s, u"σίσυφος"_s));
    // A letter that would fold into ASCII stays itself: an ASCII name matches ASCII only.
    EXPECT_FALSE(sameProfileName(u"\u212A"_s, u"k"_s));
    // The three bytes are U+212A, the Kelvin sign, used as a key. Full case folding would make it
    // "k".
    put(path(u"KELVIN.INI"_s), "[S]\r\n\xE2\x84\xAA=1\r\n");
    EXPECT_EQ(store.readString(path(u"KELVIN.INI"_s), u"S"_s, u"k"_s, kMissing), kMissing);
    // Asked for by its own character, the key is found: it is kept apart from "k", not rejected.
    EXPECT_EQ(store.readString(path(u"KELVIN.INI"_s), u"S"_s, u"\u212A"_s), u"1"_s);
    // Large sections are looked up through a hash: the same rule.
    QByteArray large = "[AName]\r\n";
    // A hundred keys are enough to make the lookup use the hash. The file has the capital letter
    // as byte C4 and the question has the small one, so the hash must be taken over the folded
    // name.
    for (int i = 0; i < 100; ++i)
        large += "\xC4LTER" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    put(path(u"LARGE.INI"_s), large);
    EXPECT_EQ(store.readString(path(u"LARGE.INI"_s), u"aname"_s, u"älter42"_s), u"42"_s);
}

TEST_F(ProfileStoreTest, FileThatIsNotTextIsNeverWritten) {
    // Binary data with lines that begin as sections and keys do.
    std::mt19937 random(2024);
    // Left uninitialised because the loop below fills every byte. The generator has a fixed seed,
    // so each run uses the same data.
    QByteArray binary(200 * 1024, Qt::Uninitialized);
    for (char& c : binary)
        c = char(random() & 0xFF);
    // Plants complete sections at intervals among the random bytes, so finding a valid header is
    // not enough to take the file for a profile.
    for (qsizetype at = 100; at + 16 < binary.size(); at += 5000)
        binary.replace(at, 16, "\n[SName]\nSNu=1\n");
    // Eleven bytes of ordinary profile text followed by 40 control characters from 1 to 8. It
    // shows that a file can be refused without a single zero byte in it.
    QByteArray small = "[SName]\r\nk=";
    for (int i = 0; i < 40; ++i)
        small += char(1 + i % 8); // control characters, no NUL
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes with sections", binary},
        {"a NUL byte", QByteArrayLiteral("[SName]\r\nk=v\0w\r\n[Number]\r\nSNu= 1\r\n")},
        {"zeros after the text", QByteArray("[SName]\r\nk=v\r\n") + QByteArray(512, '\0')},
        {"many control characters", small},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = path(QString::number(++n) + u".DAT"_s);
        put(file, c.bytes);
        EXPECT_FALSE(store.readable(file).ok()) << c.name;
        EXPECT_TRUE(store.readable(file).error().contains(file)) << c.name;
        // The section is there in the bytes, yet nothing of it may be offered to a reader.
        EXPECT_TRUE(store.keys(file, u"SName"_s).isEmpty()) << c.name;
        EXPECT_FALSE(store.writeString(file, u"Number"_s, u"SNu"_s, u" 0"_s)) << c.name;
        // The reason differs from the "no profile" one given for data that shows no sections.
        EXPECT_TRUE(store.lastError().contains(u"not a text file"_s))
            << c.name << ": " << store.lastError().toStdString();
        EXPECT_FALSE(store.deleteSection(file, u"SName"_s)) << c.name;
        EXPECT_EQ(contents(file), c.bytes) << c.name;
    }
    // One file per case and nothing else: the refused writes left no helper files.
    EXPECT_EQ(entries().size(), 4);
}

// ---- Failures -------------------------------------------------------------------------------

TEST_F(ProfileStoreTest, FailedWriteKeepsFileAndCache) {
    const QByteArray before = "[S]\r\nk=old\r\n";
    put(path(), before);
    // Fills the cache, so the checks after the failures can tell whether the kept content was
    // damaged.
    ASSERT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"old"_s);
    {
        // Holds until the end of this block, so the write at the end of the test is free of it.
        // The second edit would leave `[S]\r\nj=1\r\n`, 10 bytes: shorter than the present file,
        // but still above the limit.
        testing_support::FileSizeLimit limit(8);
        EXPECT_FALSE(store.writeString(path(), u"S"_s, u"k"_s, u"a much longer value"_s));
        EXPECT_FALSE(store.update(path(), [](IniDocument& doc) {
            doc.setValue(u"S"_s, u"j"_s, u"1"_s);
            doc.removeKey(u"S"_s, u"k"_s);
        }));
    }
    // Copied now, since it belongs to the store and later calls may change it.
    const QString error = store.lastError();
    EXPECT_TRUE(error.contains(path()) && error.contains(u"too large"_s)) << error.toStdString();
    EXPECT_EQ(contents(path()), before);
    // The partly written data must not stay in the folder under some other name.
    EXPECT_EQ(entries(), QStringList{u"TEST.INI"_s});
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"old"_s);
    EXPECT_FALSE(store.keys(path(), u"S"_s).contains(u"j"_s));

    // The next write starts from the old content, not from the failed edits.
    ASSERT_TRUE(store.writeString(path(), u"S"_s, u"n"_s, u"1"_s));
    // Had a failed edit remained in memory, "j" would appear here or "k" would be gone.
    EXPECT_EQ(contents(path()), "[S]\r\nk=old\r\nn=1\r\n");
}

TEST_F(ProfileStoreTest, FailedWriteNamesThePath) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"FOLDER.INI"_s));
    // One path lies in a folder that does not exist, the other is itself a folder; neither can be
    // written as a file.
    const QString cases[] = {path(u"Missing/NEW.INI"_s), path(u"FOLDER.INI"_s)};
    for (const QString& file : cases) {
        EXPECT_FALSE(store.writeString(file, u"S"_s, u"k"_s, u"v"_s));
        EXPECT_TRUE(store.lastError().contains(file)) << store.lastError().toStdString();
    }
    // The missing folder was not created on the way, and nothing was left beside the existing one.
    EXPECT_EQ(entries(), QStringList{u"FOLDER.INI"_s});
}

TEST_F(ProfileStoreTest, ReadOnlyFolderKeepsOldFile) {
    // Permissions do not stop root, so the write would succeed and the test would fail for no
    // fault of the store.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray before = "[S]\r\nk=old\r\n";
    put(path(), before);
    // Takes write permission from the folder, not from the file: the file could still be opened
    // for writing, but nothing can be created or renamed beside it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(store.writeString(path(), u"S"_s, u"k"_s, u"new"_s));
    // Given back before the results are checked, since the temporary folder could not be removed
    // at the end without it.
    ASSERT_TRUE(
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(store.lastError().contains(path())) << store.lastError().toStdString();
    EXPECT_EQ(contents(path()), before);
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"old"_s);
}

// ---- Cache and file lookup ------------------------------------------------------------------

// A file time as stat() gives it and utimensat() takes it.
using FileTime = decltype(std::declval<struct stat>().st_mtim);

// Sets access and modification time alike. The system's change time cannot be set this way; it
// moves on with the call, which the last case of the reread test depends on.
void setModified(const QString& file, const FileTime& when) {
    const FileTime times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

// Gives a zero time when the file cannot be looked up, because the structure is cleared first.
FileTime modifiedOf(const QString& file) {
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mtim;
}

TEST_F(ProfileStoreTest, RereadsWhenTheFileChangesBehindIt) {
    // Opening for reading and writing does not truncate, so the new bytes go over the old ones and
    // the resize cuts off whatever the old content had beyond them.
    const auto overwrite = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // in place: same inode
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.resize(bytes.size());
    };
    // Each change leaves fewer signs than a plain rewrite would: size, time or inode is held
    // constant on purpose to see whether the remaining difference is noticed.
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
        QString seen;
    } cases[] = {
        {"other size", [&](const QString& f) { overwrite(f, "[S]\r\nk=longer\r\n"); }, u"longer"_s},
        {"same size, newer time",
         [&](const QString& f) {
             // The old time is read before the overwrite and set again one nanosecond apart, so
             // the test does not depend on the clock having moved. The remainder keeps the field
             // in its range: 999999999 becomes 0, which is still a different time.
             FileTime t = modifiedOf(f);
             overwrite(f, "[S]\r\nk=bbb\r\n");
             t.tv_nsec = (t.tv_nsec + 1) % 1000000000;
             setModified(f, t);
         },
         u"bbb"_s},
        {"replaced by another file of the same size and time",
         [&](const QString& f) {
             // The replacement has the same length and is given the same modification time, so the
             // inode is what differs once it has been renamed over the old file.
             const FileTime t = modifiedOf(f);
             put(f + u".new"_s, "[S]\r\nk=ccc\r\n");
             setModified(f + u".new"_s, t);
             ASSERT_EQ(::rename(QFile::encodeName(f + u".new"_s).constData(),
                                QFile::encodeName(f).constData()),
                       0);
         },
         u"ccc"_s},
        {"removed", [](const QString& f) { QFile::remove(f); }, kMissing},
        // Size, modification time and inode unchanged: the change time still tells.
        {"same size, time and inode",
         [&](const QString& f) {
             const FileTime t = modifiedOf(f);
             overwrite(f, "[S]\r\nk=ddd\r\n");
             setModified(f, t);
         },
         u"ddd"_s},
    };
    for (const auto& c : cases) {
        put(path(), "[S]\r\nk=aaa\r\n");
        // Needed because the previous case may have replaced or removed the file; this makes the
        // next read take "aaa" from disk and cache it.
        store.clearCache();
        ASSERT_EQ(store.readString(path(), u"S"_s, u"k"_s, kMissing), u"aaa"_s) << c.name;
        c.change(path());
        EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s, kMissing), c.seen) << c.name;
    }
}

TEST_F(ProfileStoreTest, FindsFilesWithoutRegardToCase) {
    // The name on disk is in lower case, and each access below spells it differently.
    put(path(u"snames.dat"_s), "[SyNumber]\r\nSyNu= 1\r\n");
    EXPECT_EQ(store.readString(path(u"SNAMES.DAT"_s), u"synumber"_s, u"SYNU"_s), u"1"_s);
    ASSERT_TRUE(store.writeString(path(u"SNames.Dat"_s), u"SyNumber"_s, u"Synu"_s, u" 2"_s));
    // The write went into the existing file, and the key kept its stored spelling "SyNu".
    EXPECT_EQ(contents(path(u"snames.dat"_s)), "[SyNumber]\r\nSyNu= 2\r\n");
    ASSERT_TRUE(store.writeString(path(u"New.INI"_s), u"S"_s, u"k"_s, u"v"_s));
    // Two entries prove that writing through "SNames.Dat" made no second file. A file that is new
    // gets the spelling it was asked for with.
    EXPECT_EQ(entries(), (QStringList{u"New.INI"_s, u"snames.dat"_s}));
    EXPECT_EQ(store.readString(path(u"NEW.INI"_s), u"s"_s, u"K"_s), u"v"_s);
}

TEST_F(ProfileStoreTest, OncePerTurnLooksAtTheDiskAtEachTurnAndUnderEveryWrite) {
    store.setStampCheck(ProfileStore::StampCheck::OncePerTurn);
    put(path(), "[S]\r\nk=1\r\n");
    ASSERT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"1"_s);
    // The new content has another length, so any look at the file would notice the change.
    put(path(), "[S]\r\nk=22\r\n");
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"1"_s) << "within the turn";
    store.newTurn();
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"22"_s);

    // A write reads the file again under its lock, whatever the turn.
    put(path(), "[S]\r\nk=333\r\n");
    ASSERT_TRUE(store.writeString(path(), u"S"_s, u"j"_s, u"x"_s));
    // The store last knew k=22. Had the write started from that, it would have put the old value
    // back over 333.
    EXPECT_EQ(contents(path()), "[S]\r\nk=333\r\nj=x\r\n");
    // No new turn was begun: after its own write the store answers from the content it read for
    // that write.
    EXPECT_EQ(store.readString(path(), u"S"_s, u"k"_s), u"333"_s);
}

TEST_F(ProfileStoreTest, OldSpellingIsFoundAgainWhenItChanges) {
    store.setStampCheck(ProfileStore::StampCheck::OncePerTurn);
    put(path(u"snames.dat"_s), "[S]\r\nk=1\r\n");
    EXPECT_EQ(store.readString(path(u"SNAMES.DAT"_s), u"S"_s, u"k"_s), u"1"_s);
    // Between turns the file gets another spelling on disk, so the one found earlier for this name
    // leads nowhere.
    ASSERT_TRUE(QFile::rename(path(u"snames.dat"_s), path(u"SNames.Dat"_s)));
    put(path(u"SNames.Dat"_s), "[S]\r\nk=2\r\n");
    store.newTurn();
    EXPECT_EQ(store.readString(path(u"SNAMES.DAT"_s), u"S"_s, u"k"_s), u"2"_s);
    ASSERT_TRUE(QFile::remove(path(u"SNames.Dat"_s)));
    store.newTurn();
    EXPECT_EQ(store.readString(path(u"SNAMES.DAT"_s), u"S"_s, u"k"_s, kMissing), kMissing);
    // With the file gone, the write creates it under the name asked for, not under one of the
    // spellings used before.
    ASSERT_TRUE(store.writeString(path(u"SNAMES.DAT"_s), u"S"_s, u"k"_s, u"3"_s));
    EXPECT_EQ(entries(), QStringList{u"SNAMES.DAT"_s});
    EXPECT_EQ(store.readString(path(u"snames.dat"_s), u"S"_s, u"k"_s), u"3"_s);
}

// ---- The document ---------------------------------------------------------------------------

TEST(IniDocument, RemovingSeveralSectionsIsRemovingEachInTurn) {
    // Holds three sections named "B" in two spellings, so the number of times a name is given
    // decides how many of them go.
    const QString text = u"; head\r\n[A]\r\na=1\r\n[b]\r\nb=1\r\n[C]\r\nc=1\r\n[B]\r\nb=2\r\n"
                         u"[B]\r\nb=3\r\n[D]\r\nd=1\r\n"_s;
    // Each mention takes one more section: " b " and "B" remove the first two and leave the one
    // with b=3. Four mentions of "b" use up all three, and the fourth has no effect, like the
    // missing name.
    const QStringList cases[] = {
        {u"B"_s},
        {u" b "_s, u"B"_s},
        {u"A"_s, u"D"_s, u"missing"_s},
        {u"b"_s, u"b"_s, u"b"_s, u"b"_s, u"C"_s},
        {u"D"_s, u"A"_s},
        {},
    };
    for (const QStringList& names : cases) {
        // The reference: the same names removed by separate calls.
        IniDocument one = IniDocument::parse(text);
        for (const QString& name : names)
            one.removeSection(name);
        IniDocument all = IniDocument::parse(text);
        all.removeSections(names);
        EXPECT_EQ(all.serialize(), one.serialize()) << names.join(u',').toStdString();
        EXPECT_EQ(all.sections(), one.sections());
        // With repeated names, a wrong choice of which section to remove shows in the value that
        // is found first.
        EXPECT_EQ(all.value(u"B"_s, u"b"_s, kMissing), one.value(u"B"_s, u"b"_s, kMissing));
        // The document goes on as one whose sections went one by one.
        all.setValue(u"B"_s, u"n"_s, u"1"_s);
        one.setValue(u"B"_s, u"n"_s, u"1"_s);
        EXPECT_EQ(all.serialize(), one.serialize());
    }
}

TEST(IniDocument, SettingSeveralValuesIsSettingEachInTurn) {
    QString longSection = u"[Big]\r\n"_s;
    for (int i = 0; i < 100; ++i) // large enough to be looked up through its hash
        longSection += u"k%1=%1\r\n"_s.arg(i);
    // The texts cover comments and empty lines at the end of a section, a section without keys, a
    // repeated section, a large one, LF ends and an empty document.
    const QString texts[] = {
        u"; head\r\n[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n; note\r\n\r\n[C]\r\nc=1\r\n"_s,
        u"[A]\r\n\r\n[B]\r\n[A]\r\nx=2\r\n"_s, // a section without keys, one given twice
        u"[B]\nb=1\n"_s + longSection,
        QString(),
    };
    using Pairs = QList<std::pair<QString, QString>>;
    // When a new key is given twice, the second mention meets the line the first one made:
    // "New"=1, "other"=2, " NEW"=3 must leave `New=3` followed by `other=2`, not a third line.
    const std::pair<const char*, Pairs> cases[] = {
        {"new keys", {{u"n1"_s, u"1"_s}, {u"n2"_s, u"2"_s}, {u"n3"_s, u""_s}}},
        {"keys that are there", {{u"a"_s, u"9"_s}, {u" B "_s, u"8"_s}, {u"k5"_s, u"5"_s}}},
        {"a new key given twice, in two spellings",
         {{u"New"_s, u"1"_s}, {u"other"_s, u"2"_s}, {u" NEW"_s, u"3"_s}}},
        {"old and new mixed", {{u"x"_s, u"1"_s}, {u"a"_s, u"2"_s}, {u"k99"_s, u"3"_s}}},
        {"nothing", {}},
    };
    for (const QString& text : texts) {
        // "Missing" is in none of the texts, so the batch has to create the section, and with an
        // empty list the result must match that of making no calls at all.
        for (const char* section : {"A", "B", "Big", "Missing"}) {
            for (const auto& [name, pairs] : cases) {
                IniDocument one = IniDocument::parse(text);
                for (const auto& [key, value] : pairs)
                    one.setValue(QString::fromLatin1(section), key, value);
                IniDocument all = IniDocument::parse(text);
                EXPECT_TRUE(all.setValues(QString::fromLatin1(section), pairs));
                EXPECT_EQ(all.serialize(), one.serialize()) << name << " in " << section;
                // The document goes on as one whose keys were set one by one.
                for (const auto& [key, value] : pairs)
                    EXPECT_EQ(all.value(QString::fromLatin1(section), key, kMissing),
                              one.value(QString::fromLatin1(section), key, kMissing));
                // A key added to the same section shows whether the batch left a correct end of
                // that section behind.
                all.setValue(QString::fromLatin1(section), u"after"_s, u"1"_s);
                one.setValue(QString::fromLatin1(section), u"after"_s, u"1"_s);
                // Touches another section, whose lines may have moved when keys were added before
                // it, or creates it where the text has none.
                all.setValue(u"C"_s, u"c"_s, u"2"_s);
                one.setValue(u"C"_s, u"c"_s, u"2"_s);
                EXPECT_EQ(all.serialize(), one.serialize()) << name << " in " << section;
            }
        }
    }

    // A refused pair changes nothing, not even the pairs before it.
    IniDocument doc = IniDocument::parse(texts[0]);
    // The first pair alone would be accepted and would change a=1 to 2.
    EXPECT_FALSE(doc.setValues(u"A"_s, {{u"a"_s, u"2"_s}, {u"b"_s, u"line\nbreak"_s}}));
    EXPECT_FALSE(doc.error().isEmpty());
    EXPECT_EQ(doc.serialize(), texts[0]);
}

TEST(IniDocument, CopiesAreIndependent) {
    QString text = u"[S]\r\n"_s;
    for (int i = 0; i < 100; ++i) // large enough to be looked up through its hash
        text += u"k%1=%1\r\n"_s.arg(i);
    const IniDocument original = IniDocument::parse(text);
    IniDocument copy = original;
    // Changes, adds and removes keys and finally drops the section in the copy. The section is
    // large enough to have a hash, so that too must not be shared in a way that lets the copy
    // alter the original.
    copy.setValue(u"S"_s, u"k5"_s, u"changed"_s);
    copy.setValue(u"S"_s, u"new"_s, u"1"_s);
    copy.removeKey(u"S"_s, u"k7"_s);
    copy.removeSection(u"S"_s);
    EXPECT_EQ(original.serialize(), text);
    EXPECT_EQ(original.value(u"S"_s, u"new"_s, kMissing), kMissing);
    EXPECT_EQ(original.value(u"S"_s, u"k7"_s, kMissing), u"7"_s);
    EXPECT_TRUE(copy.sections().isEmpty());
}

TEST(IniDocument, ManyRewritesKeepEveryValue) {
    IniDocument doc = IniDocument::parse(u"[A]\r\nfirst=1\r\n[B]\r\nlast=2\r\n"_s);
    QString big;
    // Forty rounds of 100,000 characters replace close to four million, of which just the last
    // hundred thousand belong to the document.
    for (int round = 0; round < 40; ++round) { // enough replaced text to make the buffer compact
        // Another letter in each round, so leftovers of an earlier value would be seen; the last
        // round, 39, uses the 14th letter, "n".
        big = QString(100000, QChar(u'a' + round % 26));
        doc.setValue(u"A"_s, u"big"_s, big);
        // Section B lies behind the growing value, so its lines must still be found after each
        // move of the text.
        doc.setValue(u"B"_s, u"round"_s, QString::number(round));
    }
    EXPECT_EQ(doc.serialize(),
              u"[A]\r\nfirst=1\r\nbig="_s + big + u"\r\n[B]\r\nlast=2\r\nround=39\r\n"_s);
}

TEST(IniDocument, EntriesReadAWholeSectionAsValueDoes) {
    const IniDocument doc = IniDocument::parse(
        u"[Smith, John]\r\n Title = \"Mr.\" \r\n; a comment\r\nLast=Smith\r\nlast=Again\r\n"
        u"Note=\r\n[Other]\r\nLast=Other\r\n"_s);
    using Pairs = QList<std::pair<QString, QString>>;
    // Names and values are trimmed and unquoted as in single reads, and the comment is left out.
    // The repeated "last" is listed as well, in its own spelling.
    EXPECT_EQ(doc.entries(u"SMITH, JOHN"_s), (Pairs{{u"Title"_s, u"Mr."_s},
                                                    {u"Last"_s, u"Smith"_s},
                                                    {u"last"_s, u"Again"_s},
                                                    {u"Note"_s, QString()}}));
    for (const auto& [key, value] : doc.entries(u"Smith, John"_s)) {
        // The repeated key is left out here: value() answers with the first line, "Smith", while
        // the list also holds "Again". For the empty Note, the default "-" would show if it were
        // taken for missing.
        if (key == u"Title"_s || key == u"Note"_s) {
            EXPECT_EQ(value, doc.value(u"Smith, John"_s, key, u"-"_s));
        }
    }
    EXPECT_TRUE(doc.entries(u"Missing"_s).isEmpty());
}

// Reading field after field of record after record (the same key texts each time) remembers
// where the last record had each key: records laid out otherwise, repeated section names, a
// key asked with "=" or a letter beyond ASCII, and edits between the reads must not fool it.
TEST(IniDocument, ReadingRecordAfterRecordFindsWhatAFreshReadFinds) {
    // The keys stand in a different order, spelling or number from one section to the next, so a
    // position remembered from one record is often wrong for the following one.
    const QString text =
        u"[A]\r\nTitle=Mr.\r\nLast=Smith\r\nFirst=John\r\n\r\n"
        u"[B]\r\nFirst=Ann\r\n  last = Jones \r\nTitle=Ms.\r\n"
        u"[c]\r\nTITLE=Dr.\r\nLast=Caf\u00E9\r\nNote=a=b\r\n\u00C9t\u00E9=summer\r\n"
        u"[A]\r\nTitle=Second A\r\n"
        u"[D]\r\nNote=x\r\nLast=Doe\r\n"
        u"[E]\r\nLast=Eve\r\nLast=Later\r\n"_s;
    // Comes back to earlier sections and asks for "A" in both cases; the second [A] must not
    // answer in place of the first.
    const std::vector<QString> sections = {u"A"_s, u"B"_s, u"C"_s, u"a"_s, u"D"_s,
                                           u"E"_s, u"B"_s, u"A"_s, u"c"_s, u"D"_s};
    const std::vector<QString> keys = {u"Title"_s,         u"Last"_s,   u"First"_s,
                                       u"Note"_s,          u"Note=a"_s, u"\u00C9t\u00E9"_s,
                                       u"\u00E9t\u00E9"_s, u" last"_s,  u"Missing"_s};
    IniDocument doc = IniDocument::parse(text);
    // The line is `Note=a=b`. Comparing just the text before some "=" would accept "Note=a" as the
    // name, but the name ends at the first one.
    EXPECT_EQ(doc.value(u"c"_s, u"Note=a"_s, kMissing), kMissing); // the name is "Note"
    EXPECT_EQ(doc.value(u"c"_s, u"Note"_s, kMissing), u"a=b"_s);
    for (int round = 0; round < 3; ++round) {
        // Built from the current bytes, this document has seen none of the earlier reads or edits.
        const IniDocument fresh = IniDocument::fromBytes(doc.toBytes());
        for (const QString& section : sections) {
            for (const QString& key : keys) {
                // Each lookup uses its own copy of a document that is never read itself, so the
                // expected value cannot rest on a remembered position.
                EXPECT_EQ(doc.value(section, key, kMissing),
                          IniDocument(fresh).value(section, key, kMissing))
                    << "round " << round << " [" << section.toStdString() << "] "
                    << key.toStdString();
            }
        }
        // Lines move: a key added before the others of D, and one removed from B.
        doc.removeKey(u"B"_s, u"First"_s);
        doc.setValue(u"D"_s, u"Title"_s, QString::number(round));
        // Takes the added Title away again together with the section. The two calls that follow
        // create D anew at the end of the document, now with Last before Note.
        doc.removeSection(u"D"_s);
        doc.setValue(u"D"_s, u"Last"_s, u"New"_s);
        doc.setValue(u"D"_s, u"Note"_s, u"y"_s);
    }
}

// Readers keep their key texts from record to record; one may change such a text between
// reads, in place or through the data it only views, and a record's layout may differ from the
// one before it.
TEST(IniDocument, AKeyTextThatChangesOrMeetsAnotherLayoutFindsItsOwnName) {
    // Built to mislead a comparison that stops early: "Titlf" differs from "Title" in its last
    // letter, "Ti" is just its beginning, and C has the name in lower case first. The last line
    // has no line end, so the document stops right after its value.
    const IniDocument doc = IniDocument::fromBytes("[A]\r\nTitle=Mr.\r\nTitlf=x\r\nCompany=Acme\r\n"
                                                   "[B]\r\nC=1\r\nTitle=Ms.\r\nCompany=Beta\r\n"
                                                   "[C]\r\ntitle=Dr.\r\n Title=No\r\n"
                                                   "[D]\r\nTitle = spaced\r\n"
                                                   "[E]\r\nTi=short\r\n"
                                                   "[Z]\r\nOS=1");
    QString key = QString::fromLatin1("Title"); // text of its own, as readers build keys
    const QString company = QString::fromLatin1("Company");
    const QString os = QString::fromLatin1("OS");
    // The second round repeats the reads with whatever the first one made the document remember.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(doc.value(u"A"_s, key, kMissing), u"Mr."_s);
        EXPECT_EQ(doc.value(u"A"_s, company, kMissing), u"Acme"_s);
        EXPECT_EQ(doc.value(u"B"_s, key, kMissing), u"Ms."_s);
        EXPECT_EQ(doc.value(u"B"_s, company, kMissing), u"Beta"_s);
        EXPECT_EQ(doc.value(u"C"_s, key, kMissing), u"Dr."_s);
        EXPECT_EQ(doc.value(u"D"_s, key, kMissing), u"spaced"_s);
        EXPECT_EQ(doc.value(u"E"_s, key, kMissing), kMissing);
        // Asked where it does not exist before it is asked where it does, so a miss must not be
        // carried over to Z.
        EXPECT_EQ(doc.value(u"A"_s, os, kMissing), kMissing);
        EXPECT_EQ(doc.value(u"Z"_s, os, kMissing), u"1"_s); // the file's last bytes
        // The key is longer than the whole last line, so the comparison must not run beyond the
        // end of the text.
        EXPECT_EQ(doc.value(u"Z"_s, key, kMissing), kMissing);
    }
    // The length stays the same, and the text may well stay at the same address, so neither can
    // serve to recognise a key asked before.
    key[4] = u'f'; // in place: "Titlf"
    EXPECT_EQ(doc.value(u"A"_s, key, kMissing), u"x"_s);
    EXPECT_EQ(doc.value(u"B"_s, key, kMissing), kMissing);

    char16_t viewed[] = u"Title";
    // Does not copy: the string looks into the array, which must therefore live as long as it
    // does. A change to the array alters the key without any call on the string.
    const QString view = QString::fromRawData(reinterpret_cast<const QChar*>(viewed), 5);
    EXPECT_EQ(doc.value(u"A"_s, view, kMissing), u"Mr."_s);
    // Asked twice, so the key is already known when its text changes underneath.
    EXPECT_EQ(doc.value(u"A"_s, view, kMissing), u"Mr."_s);
    viewed[4] = u'f';
    EXPECT_EQ(doc.value(u"A"_s, view, kMissing), u"x"_s);
    EXPECT_EQ(doc.value(u"B"_s, view, kMissing), kMissing);
}

// A line keeps its own end when lines around it are taken out.
TEST(IniDocument, ValuesBesideRemovedLinesReadAsBefore) {
    // The final line has no end of its own, which makes the document's end part of what is tested.
    const QByteArray file = "[A]\r\nk=1\r\nx=2\r\n[B]\r\nb=3\r\n[C]\r\nc=4\r\n[D]\r\nd=5";
    const struct {
        const char* name;
        std::function<void(IniDocument&)> edit;
    } cases[] = {
        {"a key", [](IniDocument& doc) { doc.removeKey(u"A"_s, u"x"_s); }},
        {"a section", [](IniDocument& doc) { doc.removeSection(u"B"_s); }},
        {"sections",
         [](IniDocument& doc) {
             doc.removeSections({u"B"_s, u"C"_s});
         }},
    };
    for (const auto& c : cases) {
        IniDocument doc = IniDocument::fromBytes(file);
        c.edit(doc);
        const QString k = QString::fromLatin1("k");
        EXPECT_EQ(doc.value(u"A"_s, k, kMissing), u"1"_s) << c.name;
        // The second read of the same key text may take a remembered position, and must agree with
        // the first.
        EXPECT_EQ(doc.value(u"A"_s, k, kMissing), u"1"_s) << c.name;
        EXPECT_EQ(doc.value(u"D"_s, u"d"_s, kMissing), u"5"_s) << c.name;
        // Key "x" stands next to the removed lines. It is gone in the first case and still 2 in
        // the others; what must not appear is text from a neighbouring line.
        const QString lastOfA = doc.value(u"A"_s, u"x"_s, kMissing);
        EXPECT_TRUE(lastOfA == u"2"_s || lastOfA == kMissing) << c.name;
        // Section C goes only in the last case. Comparing with a std::string compares the text of
        // the names, not their addresses.
        EXPECT_EQ(doc.value(u"C"_s, u"c"_s, kMissing),
                  c.name == std::string("sections") ? kMissing : u"4"_s)
            << c.name;
    }
}

// Short values are read into blocks they share: each must still behave as a string of its own,
// changed, kept after its document is gone, or handed to another thread.
TEST(IniDocument, ValuesReadOneAfterAnotherAreStringsOfTheirOwn) {
    QByteArray file = "[S]\r\n";
    std::vector<QString> expected;
    for (int i = 0; i < 400; ++i) { // several blocks' worth, and a few long values
        // Every fiftieth value, starting with number 7, has 300 characters; the others are short,
        // from "v0" to "v399".
        const QString v = i % 50 == 7 ? QString(300, QChar(u'a' + i % 26)) : u"v%1"_s.arg(i);
        file += "k" + QByteArray::number(i) + "=" + v.toLatin1() + "\r\n";
        expected.push_back(v);
    }
    // Declared outside the inner block so that the strings outlive the document they were read
    // from.
    std::vector<QString> values;
    {
        const IniDocument doc = IniDocument::fromBytes(file);
        for (int i = 0; i < 400; ++i)
            values.push_back(doc.value(u"S"_s, u"k%1"_s.arg(i), kMissing));
    } // the document and its bytes are gone
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(values[size_t(i)], expected[size_t(i)]) << i;
        // Looks one place behind the last character, where QString users expect a terminating
        // zero, although other values may lie close by in the same block.
        EXPECT_EQ(values[size_t(i)].utf16()[values[size_t(i)].size()], 0) << i;
    }
    // Changed in place, grown, cut: the neighbours stay as they were.
    values[10] += u"-grown and longer than the room after it"_s;
    values[11][0] = u'X';
    values[12].truncate(1);
    // Asks the string to give up spare room, which must not change its text.
    values[13].squeeze();
    EXPECT_EQ(values[10], u"v10-grown and longer than the room after it"_s);
    EXPECT_EQ(values[11], u"X11"_s);
    EXPECT_EQ(values[12], u"v"_s);
    EXPECT_EQ(values[13], u"v13"_s);
    // The values on both sides of the changed ones show whether any change spilled over.
    for (int i : {9, 14, 15})
        EXPECT_EQ(values[size_t(i)], expected[size_t(i)]) << i;

    // A value that alone holds its block grows in place over what others let go.
    const IniDocument doc = IniDocument::fromBytes(file);
    QString last = doc.value(u"S"_s, u"k1"_s, kMissing);
    // Lets go of the other strings, so that "last" may remain the sole user of its block.
    values.clear();
    for (int round = 0; round < 3; ++round) { // moves the readers on to other blocks
        for (int i = 0; i < 400; ++i)
            EXPECT_EQ(doc.value(u"S"_s, u"k%1"_s.arg(i), kMissing), expected[size_t(i)]);
    }
    last += QString(40, u'z');
    // Read after the growth, so new values and the enlarged one would overwrite each other if both
    // used the same room.
    const QString next = doc.value(u"S"_s, u"k2"_s, kMissing);
    EXPECT_EQ(last, u"v1"_s + QString(40, u'z'));
    EXPECT_EQ(next, u"v2"_s);

    // Read in a thread that ends before they are used.
    std::vector<QString> fromThread;
    // The thread alone touches the result list until it is joined, and the document is only read
    // meanwhile.
    std::thread reader([&] {
        for (int i = 0; i < 50; ++i)
            fromThread.push_back(doc.value(u"S"_s, u"k%1"_s.arg(i), kMissing));
    });
    // Must come before the list is used, and before the thread object is destroyed, which would
    // otherwise end the program.
    reader.join();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(fromThread[size_t(i)], expected[size_t(i)]) << i;
}

} // namespace
} // namespace platform
