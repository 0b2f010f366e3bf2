/*
 * Runs one print job from opening to close against the shared printer and status hooks. open()
 * claims the job in the job table and changes nothing when it is refused. After that the job asks
 * pageBreak() for further sheets, and the yield point in there is where a waiting click can reach
 * cancel(). A cancel aborts the document and holds the output, but the frame stays open until
 * close(), which lifts the hold, clears the shared PrintCancelled flag and gives the job back.
 */
#include "core/print_frame.h"

#include "core/app_state.h"
#include "platform/printer.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

const QString restingStatus = QStringLiteral("Tavelin");

} // namespace

PrintFrame::PrintFrame(PrintEnvironment& env, JobFrame frame)
    : env_(env), frame_(std::move(frame)) {}

PrintFrame::~PrintFrame() {
    // Covers a caller that leaves early: the job and the orientation are given back, though the
    // outcome is lost. After a normal close() this call returns at once.
    close();
}

bool PrintFrame::open() {
    if (open_)
        return true;
    // Stays empty for a frame that is not cancellable. The lambda holds `this`, so the job must
    // end before the frame goes, which the destructor sees to.
    std::function<void()> onCancel;
    if (frame_.cancellable)
        onCancel = [this] { cancel(); };
    job_ = jobs().start(frame_.job, frame_.name, std::move(onCancel));
    if (!job_)
        return false;
    open_ = true;
    wasCancelled_ = false;
    savedOrientation_ = env_.printer.GetOrient();
    if (frame_.setsPortrait)
        env_.printer.SetOrient(frame_.orientation);
    if (frame_.endsOpenDocument)
        env_.printer.endDoc();
    PageNo = 1;
    writeStatus(false);
    ChunkStart = 1;
    ChunkLength = 1;
    return true;
}

int PrintFrame::roundUpPages(double raw) {
    // Infinity counts as unreadable and gives 0, while a huge finite estimate is capped below.
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    // One below the largest int: under UpToPageCount, PageNo goes one past the count and must
    // still fit.
    constexpr double most = std::numeric_limits<int>::max() - 1;
    if (raw >= most)
        return int(most);
    const double whole = std::floor(raw);
    // 2.0 stays 2 and 2.1 gives 3.
    return raw > whole ? int(whole) + 1 : int(whole);
}

void PrintFrame::setPageCount(double raw) {
    PageCount = roundUpPages(raw);
}

void PrintFrame::yieldPoint() {
    if (env_.yield)
        env_.yield();
}

bool PrintFrame::cancelled() const {
    return env_.state.PrintCancelled == 1;
}

bool PrintFrame::pageBreak() {
    yieldPoint();
    bool allowed = false;
    // With PageCount 3, BelowPageCount grants breaks on pages 1 and 2; UpToPageCount also grants
    // one on page 3, which ends the job on page 4.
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

void PrintFrame::writeStatus(bool withCount) {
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

void PrintFrame::showPrinterIcon() {
    if (env_.showPrinterIcon && !cancelled())
        env_.showPrinterIcon(true);
}

void PrintFrame::cancel() {
    // Without an open frame no close() would follow to clear the flag set below, and the next job
    // would find it at 1.
    if (!open_)
        return;
    env_.state.PrintCancelled = 1;
    // Kept apart from the shared flag, which close() clears before it works out the result.
    wasCancelled_ = true;
    if (env_.showPrinterIcon)
        env_.showPrinterIcon(false);
    env_.printer.killDoc();
    env_.printer.endDoc();
    // What the job prints before it notices the flag would start a stray sheet.
    env_.printer.holdOutput(true);
    if (env_.setStatus)
        env_.setStatus(QStringLiteral("Print Job Canceled"));
}

PrintOutcome PrintFrame::close() {
    PrintOutcome outcome;
    if (!open_)
        return outcome;
    PageText.clear();
    PageChunk.clear();
    ChunkLength = 1;
    ChunkStart = 1;
    platform::Printer& p = env_.printer;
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
    if (env_.state.PrintCancelled == 1)
        env_.state.PrintCancelled = 0;

    // A cancel outranks a printer failure.
    outcome.result = wasCancelled_ ? JobResult::Cancelled
                     : failed      ? JobResult::Failed
                                   : JobResult::Printed;
    outcome.pages = PageNo;
    outcome.pageCount = PageCount;
    outcome.totalEntries = TotalEntries;
    outcome.messages = p.takeMessages();
    open_ = false;
    job_.end();
    return outcome;
}

} // namespace core
