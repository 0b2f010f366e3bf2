#include "books/scrivlet/scrivlet_print.h"

#include "books/scrivlet/scrivlet_letters.h"
#include "core/app_state.h"
#include "core/sort_utilities.h"
#include "platform/printer.h"

#include <algorithm>

namespace books {

namespace {

// Page heights the pieces are fitted to, in inches, and the raw page count's divisor.
constexpr double documentPage = 9, documentPerPage = 9;
constexpr double letterPage = 9.5, letterPerPage = 9.4;

JobFrame textFrame(const QString& name, const QString& path) {
    JobFrame frame;
    frame.name = name;
    frame.statusTitle = QStringLiteral("Printing: ") + path;
    frame.breakRule = BreakRule::BelowPageCount;
    return frame;
}

// The page count of a text job: the text at its size and a line of the title at 10 points.
void estimatePages(PrintJob& job, const PrintedDocument& doc, double perPage) {
    platform::Printer& p = job.printer();
    p.setFontSize(doc.fontSize);
    const double h1 = p.textHeight(job.PageText);
    p.setFontSize(10);
    const double h2 = p.textHeight(QStringLiteral("Tavelin\r\n"));
    job.setPageCount((h1 + h2) / perPage);
}

// Fits and prints one page's piece of the job's text at the print position; false when the
// job was cancelled before it.
bool printPiece(PrintJob& job, double pageHeight) {
    platform::Printer& p = job.printer();
    const QString& text = job.PageText;
    job.yieldPoint();
    if (job.cancelled())
        return false;
    const int guess = int(text.size() / (qsizetype(job.PageCount) + 1));
    const int start = job.ChunkStart;
    const int length = pagePiece(text, start, guess, [&](int n) {
        return p.textHeight(text.mid(start - 1, n)) < pageHeight;
    });
    job.ChunkLength = length + 1;
    job.PageChunk = text.mid(start - 1, length);
    job.writeStatus(true);
    job.ChunkStart = start + length;
    // The line feed of a line break split between two pieces belongs to neither.
    if (job.PageChunk.endsWith(u'\r') && job.ChunkStart <= text.size() &&
        text.at(job.ChunkStart - 1) == u'\n')
        ++job.ChunkStart;
    p.print(job.PageChunk);
    job.PageChunk = QStringLiteral(" ");
    return true;
}

// What is left of the text when the page count ran out prints on, over fresh sheets.
void printRest(PrintJob& job) {
    if (job.cancelled() || job.ChunkStart > job.PageText.size())
        return;
    job.printer().print(job.PageText.mid(job.ChunkStart - 1));
}

void printDocumentHeader(PrintJob& job, const PrintedDocument& doc) {
    platform::Printer& p = job.printer();
    p.setFontName(doc.fontName);
    p.setFontSize(10);
    p.setCurrentX(0.5);
    p.setCurrentY(0.5);
    const QString name = doc.path.isEmpty() ? QStringLiteral("Untitled") : doc.path;
    p.print(name.toUpper() + QStringLiteral("     ") + headerDate(job.environment().today) +
            QStringLiteral("     Page # ") + QString::number(job.PageNo) + QStringLiteral(" of ") +
            QString::number(job.PageCount));
    p.setCurrentX(0);
    p.setFontSize(doc.fontSize);
    p.setCurrentY(1);
}

void printLetter(PrintJob& job, const QString& letter, const PrintedDocument& doc) {
    platform::Printer& p = job.printer();
    job.PageText = letter;
    job.ChunkStart = 1;
    job.ChunkLength = 1;
    p.setFontName(doc.fontName);
    job.PageNo = 1;
    p.setForeColor(doc.colour);
    estimatePages(job, doc, letterPerPage);
    p.setCurrentX(0);
    p.setFontSize(doc.fontSize);
    p.setCurrentY(0.5);
    job.showPrinterIcon();
    for (int page = 1; page <= job.PageCount; ++page) {
        if (!printPiece(job, letterPage))
            return;
        if (job.PageNo < job.PageCount && job.pageBreak()) {
            p.setFontName(doc.fontName);
            p.setCurrentX(0);
            p.setCurrentY(0.5);
            p.setFontSize(doc.fontSize);
        }
    }
    printRest(job);
    job.PageChunk.clear();
    job.ChunkLength = 1;
    job.ChunkStart = 1;
}

} // namespace

int pagePiece(const QString& text, int start, int guess,
              const std::function<bool(int length)>& fits) {
    const int rest = std::max(0, int(text.size()) - start + 1);
    guess = std::clamp(guess, 0, rest);
    // A share of the text that fills the page already is the piece.
    if (!fits(guess))
        return guess;
    // The first length that reaches the page's height; one short of the end takes the rest.
    int lo = guess, hi = rest - 1;
    if (hi <= lo || fits(hi))
        return rest;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

PrintOutcome PrintDocument(PrintEnvironment& env, const PrintedDocument& doc) {
    PrintJob job(env, textFrame(QStringLiteral("the Scrivlet document"), doc.path));
    if (!job.open(0)) {
        PrintOutcome refused;
        refused.result = JobResult::Refused;
        return refused;
    }
    platform::Printer& p = job.printer();
    job.PageText = doc.text;
    p.setFontName(doc.fontName);
    p.setForeColor(doc.colour);
    job.PageNo = 1;
    estimatePages(job, doc, documentPerPage);
    printDocumentHeader(job, doc);
    if (doc.text.isEmpty())
        return job.close(); // the header alone
    job.showPrinterIcon();
    for (int page = 1; page <= job.PageCount; ++page) {
        if (!printPiece(job, documentPage))
            break;
        if (job.PageNo < job.PageCount && job.pageBreak())
            printDocumentHeader(job, doc);
    }
    printRest(job);
    return job.close();
}

PrintOutcome PrintMergeLetters(PrintEnvironment& env, int book, const PrintedDocument& doc) {
    JobFrame frame = textFrame(QStringLiteral("the merge letters"), doc.path);
    frame.job = core::Job::MergePrint;
    PrintJob job(env, std::move(frame));
    if (!job.open(book)) {
        PrintOutcome refused;
        refused.result = JobResult::Refused;
        return refused;
    }
    const LetterSettings settings = readLetterSettings(env.store, env.state.settingsFile());
    platform::Printer& p = job.printer();
    bool first = true;
    int letters = 0;
    for (int position = 0; position < LetterPositions && !job.cancelled(); ++position) {
        const LetterFile file = job.letterFile(position);
        // Every name of the index prints, even when the stored count says there are none.
        QStringList names = job.indexNames(file);
        job.yieldPoint();
        if (names.isEmpty())
            continue;
        core::SortStrings(names, 0, int(names.size()) - 1,
                          core::SortAscending + core::SortIgnoreCase);
        for (const QString& name : names) {
            job.yieldPoint();
            if (job.cancelled())
                break;
            const LetterFields fields = readLetterFields(env.store, file.path, name, QString());
            // One document for the run: each letter starts a sheet of its own.
            if (!first)
                p.newPage();
            first = false;
            printLetter(job, mergeLetterText(fields, settings, doc.text), doc);
            ++letters;
        }
    }
    job.TotalEntries = letters;
    return job.close();
}

} // namespace books
