#include "planner/planner_page_print.h"

#include "planner/planner_dates.h"
#include "platform/printer.h"

namespace planner {

namespace {

constexpr double bodyHeight = 9.0;  // inches of text per page
constexpr double growthStop = 9.01; // a piece this high stops growing at once
constexpr double headerSize = 14.0; // points

void printHeader(core::PrintFrame& job, const PlannerPage& page) {
    platform::Printer& p = job.printer();
    p.setFont(platform::PrinterFont{page.fontName, headerSize, false, false, page.colour});
    p.setCurrentX(0.5);
    p.setCurrentY(0.5);
    // The date is the planner's own long date, the same text its date label shows.
    p.print({QStringLiteral("Tavelin     "), platform::PrintItem::nextZone(),
             longDate(job.environment().today),
             QStringLiteral("     Page # ") + QString::number(job.PageNo) + QStringLiteral(" of ") +
                 QString::number(job.PageCount)});
    p.setCurrentX(0);
    p.setCurrentY(1);
    p.setFontSize(page.fontSize);
}

} // namespace

core::JobFrame plannerPageFrame() {
    core::JobFrame frame;
    frame.name = QStringLiteral("the planner page");
    frame.statusTitle = QStringLiteral("Printing: Calendar ");
    frame.setsPortrait = false;
    frame.endsOpenDocument = false;
    frame.cancellable = true;
    frame.breakRule = core::BreakRule::BelowPageCount;
    return frame;
}

core::PrintOutcome PrintPlannerPage(core::PrintEnvironment& env, const PlannerPage& page) {
    core::PrintFrame job(env, plannerPageFrame());
    if (!job.open()) {
        core::PrintOutcome refused;
        refused.result = core::JobResult::Refused;
        return refused;
    }
    platform::Printer& p = job.printer();
    job.ChunkStart = 1;
    job.ChunkLength = 1;
    job.PageText = page.text;
    const QString& text = job.PageText;
    const qsizetype length = text.size();

    // The page count: the text's height and the header's two lines, over 9 inches a page.
    p.setFont(platform::PrinterFont{page.fontName, page.fontSize, false, false, page.colour});
    const double h1 = p.textHeight(text);
    p.setFontSize(headerSize);
    const double h2 = p.textHeight(QStringLiteral("Tavelin\r\n"));
    job.PageNo = 1;
    job.setPageCount((h1 + h2) / bodyHeight);
    printHeader(job, page);

    if (text.isEmpty())
        return job.close(); // the sheet with the header alone

    job.showPrinterIcon();
    QString shownStatus;
    auto status = [&] {
        const QString now = QString::number(job.PageNo) + u'/' + QString::number(job.PageCount);
        if (now != shownStatus) {
            shownStatus = now;
            job.writeStatus(true);
        }
    };
    status();

    // Every counted page prints, and so does text the estimate left over: it runs on below the
    // last counted page, over fresh sheets without a header.
    for (int pageIndex = 1; pageIndex <= job.PageCount || job.ChunkStart <= length; ++pageIndex) {
        job.ChunkLength = int(length / (job.PageCount + 1));
        if (pageIndex == 1)
            job.PageChunk.clear();
        while (p.textHeight(job.PageChunk) < bodyHeight) {
            job.PageChunk = text.mid(job.ChunkStart - 1, job.ChunkLength + 1);
            ++job.ChunkLength;
            if (p.textHeight(job.PageChunk) >= growthStop)
                break;
            job.yieldPoint();
            status();
            if (job.cancelled() || job.ChunkLength + job.ChunkStart > length)
                break;
        }
        if (job.cancelled())
            return job.close();
        job.ChunkStart += int(job.PageChunk.size());
        // A piece that ends on a carriage return leaves the line feed after it unprinted; no
        // other character is skipped between pieces.
        if (job.PageChunk.endsWith(u'\r') && job.ChunkStart <= length &&
            text.at(job.ChunkStart - 1) == u'\n')
            ++job.ChunkStart;
        p.print(job.PageChunk);
        job.PageChunk = QStringLiteral(" ");
        const bool more = pageIndex < job.PageCount || job.ChunkStart <= length;
        if (more && job.pageBreak()) {
            printHeader(job, page);
            status();
        }
        if (job.cancelled())
            return job.close();
    }
    return job.close();
}

} // namespace planner
