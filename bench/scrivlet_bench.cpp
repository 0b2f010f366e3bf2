// The editor's figures: printing a 40,000-byte document to a PDF file, merge letters for a
// book of 2,500 entries to a PDF file, and opening a 40,000-byte file into the editor.

#include "books/entries/letter_file.h"
#include "books/scrivlet/scrivlet_document.h"
#include "books/scrivlet/scrivlet_print.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "platform/qt_printer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// About 40,000 bytes of a letter: lines of uneven length in CR LF, some accented letters.
QString document(qsizetype bytes) {
    // Whole lines are added until the text is long enough, and the surplus is cut at the end. The
    // result has exactly `bytes` UTF-16 units, and its last line may stop anywhere, even between
    // CR and LF.
    QString text;
    for (int i = 1; text.size() < bytes; ++i) {
        text +=
            QStringLiteral("%1. The quick brown fox jumps over the lazy dog, caf\u00E9 ").arg(i);
        text += QString(i % 30, u'x') + QStringLiteral("\r\n");
    }
    return text.left(bytes);
}

platform::QtPrinter::Sources pdfSources(const QString& folder) {
    platform::QtPrinter::Sources s;
    s.windowsDevice = [] { return QString(); };
    s.installedPrinters = [] { return QStringList(); };
    s.systemDefault = [] { return QString(); };
    s.pdfFolder = folder;
    return s;
}

void BM_PrintDocumentToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    AppState app;
    app.folders.program = dir.path();
    platform::ProfileStore store;
    books::PrintedDocument doc;
    doc.text = document(40000);
    // Nothing is written under this name here; the text to print is already in `doc.text`.
    doc.path = dir.filePath(QStringLiteral("letter.txt"));
    for (auto _ : state) {
        // A new printer for each document, made while the clock runs, so its construction is part
        // of the figure.
        platform::QtPrinter printer(pdfSources(dir.path()));
        books::PrintEnvironment env{app,           store,
                                    printer,       [](const QString&) {},
                                    [](bool) {},   [] { QCoreApplication::processEvents(); },
                                    {2026, 12, 27}};
        const books::PrintOutcome out = books::PrintDocument(env, doc);
        state.PauseTiming();
        if (out.result != books::JobResult::Printed)
            state.SkipWithError("the document did not print");
        state.counters["pages"] = out.pageCount;
        QFile::remove(printer.lastPdfFile());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintDocumentToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

// A Yellow Pages of 2,500 entries spread over the 27 letter files.
void writeBook(const QString& folder, int entries) {
    for (int position = 0; position < books::LetterPositions; ++position) {
        const books::LetterFile file = books::LetterFile::of(folder, position, books::YellowPages);
        // For 2,500 entries this is 92 with 16 left over: positions 0 to 15 get 93 and the other
        // 11 get 92, which is 1,488 + 1,012 = 2,500.
        const int count = entries / 27 + (position < entries % 27);
        const std::string initial =
            position < 26 ? std::string(1, char('A' + position)) : std::string("1");
        std::ofstream out(file.path.toStdString(), std::ios::binary);
        out << "[" << file.indexSection.toStdString() << "]\r\n";
        // The name on both sides of the "=" has to match the section heading written by the next
        // loop, such as "Aast0, John".
        for (int i = 0; i < count; ++i)
            out << initial << "ast" << i << ", John=" << initial << "ast" << i << ", John\r\n";
        for (int i = 0; i < count; ++i) {
            out << "[" << initial << "ast" << i
                << ", John]\r\nTitle=Mr.\r\nFirst=John\r\nLast=" << initial << "ast" << i
                << "\r\nOS=Buyer\r\nCompany=Company " << i << "\r\nStreet=" << i
                << " Main Street\r\nStreet2=Springfield, IL 62704\r\n"
                << "Country=USA\r\nPSal=Dear John,\r\n\r\n";
        }
        out << "[Number]\r\n" << file.countKey.toStdString() << "= " << count << "\r\n";
    }
}

void BM_MergePrint2500ToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    AppState app;
    app.folders.program = dir.path();
    app.folders.windows = dir.path();
    writeBook(dir.path(), 2500);
    books::PrintedDocument doc;
    doc.text = document(1500);
    for (auto _ : state) {
        // Made anew inside the loop, so reading the letter files belongs to the time of every
        // iteration.
        platform::ProfileStore store;
        platform::QtPrinter printer(pdfSources(dir.path()));
        books::PrintEnvironment env{app,           store,
                                    printer,       [](const QString&) {},
                                    [](bool) {},   [] { QCoreApplication::processEvents(); },
                                    {2026, 12, 27}};
        const books::PrintOutcome out = books::PrintMergeLetters(env, books::YellowPages, doc);
        state.PauseTiming();
        // 2,500 is the number passed to writeBook() above; the two have to change together.
        if (out.result != books::JobResult::Printed || out.totalEntries != 2500)
            state.SkipWithError("the merge did not print every letter");
        state.counters["letters"] = out.totalEntries;
        state.counters["pdf_MB"] = double(QFileInfo(printer.lastPdfFile()).size()) / 1048576.0;
        QFile::remove(printer.lastPdfFile());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergePrint2500ToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

// Open: the file read, decoded and shown in the editor's box.
void BM_OpenDocument(benchmark::State& state) {
    QTemporaryDir dir;
    AppState app;
    app.folders.program = dir.path();
    platform::ProfileStore store;
    const QString path = dir.filePath(QStringLiteral("letter.txt"));
    QByteArray bytes;
    // Windows-1252 holds the accented letter in one byte, so 40,000 characters become a file of
    // 40,000 bytes; UTF-8 would make it longer.
    books::toWindows1252(document(40000), &bytes);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    // Closing flushes what is still buffered, so the view finds the whole file when it opens it.
    f.close();
    ScrivletView::Wiring w;
    // Stands in for the file dialog and answers at once. It captures `path` by reference, so
    // `path` has to outlive the view.
    w.openFileName = [&](QWidget*) { return path; };
    ScrivletView view(app, store, w);
    view.resize(600, 400);
    for (auto _ : state) {
        // Reset each time, so that every open starts from the same state, whatever the previous
        // iteration left.
        app.EditorChanged = 0;
        view.open();
        state.PauseTiming();
        // The length counts both characters of each CR LF, so a text that came back with single
        // line ends would fail here too.
        if (view.text().size() != 40000)
            state.SkipWithError("the file did not open whole");
        // Emptied while the clock is stopped, so the next open fills an empty box again.
        view.setText(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view is a widget, and widgets need a QApplication, not just a QGuiApplication, before
    // the first one is constructed.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
