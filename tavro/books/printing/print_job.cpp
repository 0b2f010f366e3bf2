/*
 * Finds one address book's letter files and walks their entries for the print jobs. open() comes
 * first: it sets the extension that letterFile() puts into the path, and the counts and the walk
 * get their files from letterFile(). Counts and index names are asked of the profile store on each
 * call and not kept in the job.
 */
#include "books/printing/print_job.h"

#include "core/app_state.h"
#include "core/job_table.h"
#include "core/sort_utilities.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <limits>

namespace books {

namespace {

// The letter's part of the names: "A" ... "Z", "SY" for the rest.
QString fileStem(int position) {
    return position >= 0 && position < 26 ? QString(QChar(u'A' + position)) : QStringLiteral("SY");
}

// Differs from fileStem() in the last position alone: 26 gives the file SYNAMES but the section
// SyName and the key SyNu.
QString indexStem(int position) {
    return position >= 0 && position < 26 ? QString(QChar(u'A' + position)) : QStringLiteral("Sy");
}

} // namespace

QString headerDate(const platform::CivilDate& date) {
    return platform::Format(date, QStringLiteral("mm-dd-yyyy"));
}

QString refusalText() {
    return core::jobs().refusalBy(core::Job::PrintJob);
}

PrintJob::PrintJob(PrintEnvironment& env, JobFrame frame)
    : core::PrintFrame(env, std::move(frame)) {}

bool PrintJob::open(int book, const ListFont& listFont) {
    // A second open changes nothing, so the book and font of the first stay.
    if (isOpen())
        return true;
    // The frame opens before the job's own fields are set, so a refused job keeps its old
    // extension and font.
    if (!core::PrintFrame::open())
        return false;
    if (book == YellowPages || book == WhitePages) {
        extension_ = bookExtension(book);
        environment().state.BookName = bookName(book);
    } else {
        extension_.clear();
    }
    ReportFontName = listFont.name;
    ReportFontSize = listFont.size;
    return true;
}

int PrintJob::entryCount(const LetterFile& file) const {
    const double count = platform::Val(environment().store.readString(
        file.path, QStringLiteral("Number"), file.countKey, QStringLiteral("0")));
    if (!std::isfinite(count) || count <= 0)
        return 0;
    // The cap is tested on the double, because converting one beyond int's range is undefined. A
    // stored 2.7 counts as 2.
    return count >= 1e9 ? 1000000000 : int(count);
}

int PrintJob::countEntries() const {
    // Letters at the cap would together overflow an int, so the sum is wider and is cut to int's
    // maximum at the end.
    long long total = 0;
    for (int position = 0; position < LetterPositions; ++position)
        total += entryCount(letterFile(position));
    return int(std::min<long long>(total, std::numeric_limits<int>::max()));
}

LetterFile PrintJob::letterFile(int position) const {
    return LetterFile{environment().state.folders.program + u'/' + fileStem(position) +
                          QStringLiteral("NAMES") + extension_,
                      indexStem(position) + QStringLiteral("Name"),
                      indexStem(position) + QStringLiteral("Nu")};
}

QStringList PrintJob::indexNames(const LetterFile& file) const {
    return environment().store.keys(file.path, file.indexSection);
}

void PrintJob::printLetters(NameYield yield,
                            const std::function<void(const LetterFile&, const QString&)>& print,
                            const std::function<void()>& afterLetter) {
    for (int position = 0; position < LetterPositions; ++position) {
        const LetterFile file = letterFile(position);
        QStringList names;
        // The index is read once per letter, before the yield points, so a name filed during them
        // is not in this letter's walk.
        for (const QString& name : indexNames(file)) {
            names.append(name);
            if (yield == NameYield::AfterEachName)
                yieldPoint();
        }
        // A cancel during the collecting leaves before the status line is written or anything of
        // this letter is printed.
        if (cancelled())
            return;
        // The last argument is the index of the last name, so an empty letter passes 0 and -1.
        core::SortStrings(names, 0, int(names.size()) - 1,
                          core::SortAscending + core::SortIgnoreCase);
        writeStatus(true);
        for (const QString& name : names) {
            // Asked again before each name, since a cancel can arrive while entries print; leaving
            // here skips afterLetter too.
            if (cancelled())
                return;
            print(file, name);
        }
        writeStatus(true);
        if (afterLetter)
            afterLetter();
    }
}

} // namespace books
