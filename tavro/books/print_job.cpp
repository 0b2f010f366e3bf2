/*
 * Runs a print job from claiming the printer to restoring it, and walks a book's 27 letter files
 * for the callers that print them. After open(), printing code calls back into the job for page
 * breaks and yield points, where the message loop may run cancel(). Cancelling raises a flag in
 * the shared AppState that the loops poll; close() clears it and reports the outcome. The book's
 * extension is fixed by open(), so file names and counts are meaningful only after it.
 */
#include "books/print_job.h"

#include "core/app_state.h"
#include "core/sort_utilities.h"
#include "platform/print_session.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <limits>

namespace books {

namespace {

const QString restingStatus = QStringLiteral("Tavelin");

// The letter's part of the names: "A" ... "Z", "SY" for the rest.
QString fileStem(int position) {
    return position >= 0 && position < 26 ? QString(QChar(u'A' + position)) : QStringLiteral("SY");
}

// Differs from fileStem() only in the case of the last position: "Sy" in section and key names,
// "SY" in the file name.
QString indexStem(int position) {
    return position >= 0 && position < 26 ? QString(QChar(u'A' + position)) : QStringLiteral("Sy");
}

} // namespace

QString headerDate(const platform::CivilDate& date) {
    return platform::Format(date, QStringLiteral("mm-dd-yyyy"));
}

QString refusalText() {
    return platform::PrintSession::refusal();
}

PrintJob::PrintJob(PrintEnvironment& env, JobFrame frame) : env_(env), frame_(std::move(frame)) {}

// The outcome is lost here; a caller that wants it calls close() itself, after which this call
// does nothing.
PrintJob::~PrintJob() {
    close();
}

bool PrintJob::open(int book, const ListFont& listFont) {
    if (open_)
        return true;
    std::function<void()> onCancel;
    // The callback holds this object's address, which stays valid because a job cannot be copied
    // and close() drops the session.
    if (frame_.cancellable)
        onCancel = [this] { cancel(); };
    session_ = std::make_unique<platform::PrintSession>(frame_.name, std::move(onCancel));
    // Leaving before open_ is set means a later close() does not touch the printer that the other
    // job is using.
    if (!session_->claimed()) {
        session_.reset();
        return false;
    }
    open_ = true;
    wasCancelled_ = false;
    book_ = book;

    if (book == YellowPages || book == WhitePages) {
        extension_ = bookExtension(book);
        env_.state.BookName = bookName(book);
    } else {
        extension_.clear();
    }
    // Read before the frame's orientation is set, otherwise close() would restore the job's own
    // setting.
    savedOrientation_ = env_.printer.GetOrient();
    if (frame_.setsPortrait)
        env_.printer.SetOrient(frame_.orientation);
    if (frame_.endsOpenDocument)
        env_.printer.endDoc();
    ReportFontName = listFont.name;
    ReportFontSize = listFont.size;
    PageNo = 1;
    writeStatus(false);
    ChunkStart = 1;
    ChunkLength = 1;
    return true;
}

// For example 2.0 gives 2 and 2.1 gives 3; zero, negative, NaN and infinite estimates give 0.
int PrintJob::roundUpPages(double raw) {
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    // One below the int maximum, so that PageNo can still be raised once past PageCount under
    // UpToPageCount without overflowing.
    constexpr double most = std::numeric_limits<int>::max() - 1;
    if (raw >= most)
        return int(most);
    const double whole = std::floor(raw);
    return raw > whole ? int(whole) + 1 : int(whole);
}

void PrintJob::setPageCount(double raw) {
    PageCount = roundUpPages(raw);
}

// A fraction is cut off, so 3.7 counts as 3, and the result is held to one billion so that the
// conversion to int cannot overflow.
int PrintJob::entryCount(const LetterFile& file) const {
    const double count = platform::Val(env_.store.readString(file.path, QStringLiteral("Number"),
                                                             file.countKey, QStringLiteral("0")));
    if (!std::isfinite(count) || count <= 0)
        return 0;
    return count >= 1e9 ? 1000000000 : int(count);
}

// Returns the sum without storing it. 27 counts of up to a billion each exceed an int, so they are
// added in a long long and capped at the end.
int PrintJob::countEntries() const {
    long long total = 0;
    for (int position = 0; position < LetterPositions; ++position)
        total += entryCount(letterFile(position));
    return int(std::min<long long>(total, std::numeric_limits<int>::max()));
}

// Position 2 gives the file CNAMES plus the extension, section CName and count key CNu; position
// 26 gives SYNAMES, SyName and SyNu.
LetterFile PrintJob::letterFile(int position) const {
    return LetterFile{env_.state.folders.program + u'/' + fileStem(position) +
                          QStringLiteral("NAMES") + extension_,
                      indexStem(position) + QStringLiteral("Name"),
                      indexStem(position) + QStringLiteral("Nu")};
}

QStringList PrintJob::indexNames(const LetterFile& file) const {
    return env_.store.keys(file.path, file.indexSection);
}

void PrintJob::printLetters(NameYield yield,
                            const std::function<void(const LetterFile&, const QString&)>& print,
                            const std::function<void()>& afterLetter) {
    for (int position = 0; position < LetterPositions; ++position) {
        const LetterFile file = letterFile(position);
        QStringList names;
        for (const QString& name : indexNames(file)) {
            names.append(name);
            if (yield == NameYield::AfterEachName)
                yieldPoint();
        }
        // The yields while collecting may have brought a cancel, so it is checked before any
        // sorting or printing of this letter.
        if (cancelled())
            return;
        // The bounds are first and last index: three names give 0 and 2, an empty letter gives 0
        // and -1.
        core::SortStrings(names, 0, int(names.size()) - 1,
                          core::SortAscending + core::SortIgnoreCase);
        writeStatus(true);
        for (const QString& name : names) {
            if (cancelled())
                return;
            print(file, name);
        }
        writeStatus(true);
        if (afterLetter)
            afterLetter();
    }
}

// Other program code can run inside this call, including cancel(), so callers must not assume
// shared state is unchanged afterwards.
void PrintJob::yieldPoint() {
    if (env_.yield)
        env_.yield();
}

bool PrintJob::cancelled() const {
    return env_.state.PrintCancelled == 1;
}

bool PrintJob::pageBreak() {
    yieldPoint();
    bool allowed = false;
    // The rule looks at PageNo before it is raised. With PageCount 3, BelowPageCount grants breaks
    // on pages 1 and 2 and ends at 3; UpToPageCount also grants one on page 3 and ends at 4.
    switch (frame_.breakRule) {
    case BreakRule::BelowPageCount:
        allowed = PageNo < PageCount;
        break;
    case BreakRule::UpToPageCount:
        allowed = PageNo <= PageCount;
        break;
    case BreakRule::Never:
        break;
    }
    if (!allowed)
        return false;
    env_.printer.newPage();
    ++PageNo;
    writeStatus(true);
    return true;
}

void PrintJob::writeStatus(bool withCount) {
    if (!env_.setStatus || cancelled())
        return;
    QString text = frame_.statusTitle;
    if (frame_.breakRule != BreakRule::Never) {
        text += QStringLiteral("   Page ") + QString::number(PageNo);
        if (withCount)
            text += QStringLiteral(" of ") + QString::number(PageCount);
    }
    env_.setStatus(text);
}

void PrintJob::showPrinterIcon() {
    if (env_.showPrinterIcon && !cancelled())
        env_.showPrinterIcon(true);
}

void PrintJob::cancel() {
    if (!open_)
        return;
    // Raised first, so writeStatus() and showPrinterIcon() keep quiet from here on; wasCancelled_
    // remembers the cancel after close() has lowered the flag.
    env_.state.PrintCancelled = 1;
    wasCancelled_ = true;
    if (env_.showPrinterIcon)
        env_.showPrinterIcon(false);
    env_.printer.killDoc();
    env_.printer.endDoc();
    // What the job prints before it notices the flag would start a stray sheet.
    env_.printer.holdOutput(true);
    // Set directly, because writeStatus() writes nothing once the flag is up.
    if (env_.setStatus)
        env_.setStatus(QStringLiteral("Print Job Canceled"));
}

// On a job that is not open this returns a default outcome, Printed with zero pages, so the real
// result comes from the first call after open().
PrintOutcome PrintJob::close() {
    PrintOutcome outcome;
    if (!open_)
        return outcome;
    PageText.clear();
    PageChunk.clear();
    ChunkLength = 1;
    ChunkStart = 1;
    platform::Printer& p = env_.printer;
    // The document is ended while output is still held after a cancel; only then is the hold
    // released for the next job.
    p.endDoc();
    p.holdOutput(false);
    const bool failed = p.failed();
    if (env_.showPrinterIcon)
        env_.showPrinterIcon(false);
    if (env_.setStatus)
        env_.setStatus(restingStatus);
    if (frame_.setsPortrait) {
        p.SetOrient(savedOrientation_);
        p.endDoc();
        p.SetOrient(savedOrientation_);
        if (env_.setStatus)
            env_.setStatus(restingStatus);
    }
    // The flag is shared by the whole program; left at 1, it would make the next job stop at its
    // first check.
    if (env_.state.PrintCancelled == 1)
        env_.state.PrintCancelled = 0;

    // A cancel takes precedence over a printer failure.
    outcome.result = wasCancelled_ ? JobResult::Cancelled
                     : failed      ? JobResult::Failed
                                   : JobResult::Printed;
    outcome.pages = PageNo;
    outcome.pageCount = PageCount;
    outcome.totalEntries = TotalEntries;
    outcome.messages = p.takeMessages();
    open_ = false;
    // The claim is given up last, once the orientation and the flag are back in place for another
    // job.
    session_.reset();
    return outcome;
}

} // namespace books
