#pragma once

// A day file: the planner page of one date, kept in the program folder as an INI file whose
// section [Text] holds the page on one line. The day-file index in CFILE.DAT names the file of
// every day that has been stored, under the day's long date, so the purge can find it.
//
// A page is CR LF text. On disk each line break becomes the marker " Chr$(13) ", so the page
// fits on one line; data folders written by earlier versions read unchanged.

#include "platform/result.h"

#include <QString>

#include <optional>

namespace platform {
class ProfileStore;
}

namespace planner {

class DayFile {
public:
    // The marker that stands for a line break in a stored page.
    static inline const QString lineBreakMarker = QStringLiteral("Chr$(13)");

    // The month part of a day-file name, from the calendar's month caption ("July" or "Jul"):
    // its first two letters, except "JL" for July and "MY" for May.
    static QString monthCode(const QString& monthCaption);

    // The day file's name from the calendar's captions: the month caption, the long date
    // ("Wednesday, July 05, 1995") and the year caption (" 1995"): "JL051995.dat".
    static QString fileName(const QString& monthCaption, const QString& longDate,
                            const QString& yearCaption);

    // The page as it is stored: one line, each line break replaced by " Chr$(13) ", with the
    // blanks on both sides of every break (and at the ends of the text) dropped and every
    // line feed outside a CR LF turned into one blank. A page without a break is kept as is.
    static QString storedForm(const QString& page);
    // The page as it is shown: every "Chr$(13)" and the one character after it become CR LF.
    static QString shownForm(const QString& stored);

    // The page stored in the day file at `path`, shown form; nothing when the file, its
    // section or its key is missing, or the stored page is empty. Never cut short.
    static std::optional<QString> read(platform::ProfileStore& store, const QString& path);

    // Stores the page (CR LF text, possibly empty) in the day file at `path` and its index
    // entry, section `longDate`, in `calendarFile`. A page that the profile reader would
    // change beyond its end blanks (surrounding quotes, end tabs) is stored in quotes. The
    // index entry is written first; when it cannot be, the page is not written either. A
    // failure, saying why, when either write failed: the page is then not saved. Each file is
    // replaced atomically; a failed write keeps the old file.
    [[nodiscard]] static platform::Status write(platform::ProfileStore& store, const QString& path,
                                                const QString& calendarFile,
                                                const QString& longDate, const QString& page);
};

} // namespace planner
