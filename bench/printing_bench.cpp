// Printing a large Yellow Pages to a PDF file: a complete report and a phone listing of 20,000
// entries, with the memory the job takes above the idle program, the pages, and how often the
// status line moved.

#include "books/printing/complete_report.h"
#include "books/printing/phone_listing.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "platform/qt_printer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

// The count does not divide evenly over the 27 letter files: 20,000 / 27 is 740 with 20 left over,
// so positions 0 to 19 get 741 entries and positions 20 to 26 get 740.
constexpr int entries = 20000;

// writeLetter() drops the first letter of each surname and puts the file's own letter there:
// "Smith" becomes "Amith0" at position 0 and "Bmith0" at position 1.
const char* const surnames[] = {"Smith",   "sanders",  "Stone", "Sutton",
                                "SCHMIDT", "Sorensen", "Silva", "Stewart"};
const char* const givenNames[] = {"John", "Mary", "ann", "Peter", "Li", "Ines", "Omar", "Kate"};

// The temporary folder and the state that points into it live together. `dir` is declared first,
// so its path exists when the constructor fills `state`, and the files go when the object does.
struct DataFolder {
    QTemporaryDir dir;
    AppState state;

    DataFolder() {
        state.folders.program = dir.path();
        state.CurrentBook = books::YellowPages;
        for (int position = 0; position < books::LetterPositions; ++position)
            writeLetter(books::LetterFile::of(dir.path(), position, books::YellowPages), position,
                        entries / 27 + (position < entries % 27));
        books::makeCurrent(state, books::LetterFile::of(dir.path(), 0, books::YellowPages));
    }

    // Writes an index section with a name=name line per entry, then one section per entry, then
    // the count. The index name and the section heading are built separately in the two loops and
    // have to come out the same, or an index line would lead to no section: at position 2, i = 1
    // gives "Canders1, Mary" in both.
    static void writeLetter(const books::LetterFile& file, int position, int count) {
        const QByteArray initial =
            position < 26 ? QByteArray(1, char('A' + position)) : QByteArray("1st-");
        // Binary mode keeps the CR LF pairs exactly as they are written below.
        std::ofstream out(file.path.toStdString(), std::ios::binary);
        out << "[" << file.indexSection.toStdString() << "]\r\n";
        for (int i = 0; i < count; ++i) {
            const QByteArray name = initial + QByteArray(surnames[i % 8]).mid(1) +
                                    QByteArray::number(i) + ", " + givenNames[i % 8];
            out << name.toStdString() << "=" << name.toStdString() << "\r\n";
        }
        for (int i = 0; i < count; ++i) {
            const QByteArray last =
                initial + QByteArray(surnames[i % 8]).mid(1) + QByteArray::number(i);
            const QByteArray first = givenNames[i % 8];
            const QByteArray n = QByteArray::number(i);
            out << "[" << (last + ", " + first).toStdString()
                << "]\r\nTitle=Mr.\r\nLast=" << last.toStdString()
                << "\r\nFirst=" << first.toStdString() << "\r\nOS=Sales Manager\r\nCompany=Company "
                << n.toStdString() << " Inc.\r\nStreet=" << n.toStdString()
                << " Main Street\r\nStreet2=Springfield, IL 62704\r\nWork=(555) 555-"
                << n.toStdString() << "\r\nCountry=USA\r\nPhone=(555) 444-" << n.toStdString()
                << "\r\nFax=(555) 333-" << n.toStdString()
                << "\r\nNote=Met at the trade fair in 1994\r\nPSal=Dear " << first.toStdString()
                << "\r\nClass=Business\r\n\r\n";
        }
        out << "[Number]\r\n" << file.countKey.toStdString() << "= " << count << "\r\n";
    }
};

// Built at the first call and shared by the benchmarks after that. They call this ahead of their
// timing loops, so writing the letter files is not part of any figure.
DataFolder& data() {
    static DataFolder folder;
    return folder;
}

// The first two numbers in statm are the total and the resident size in pages, hence the
// multiplication: 1,000 pages of 4,096 bytes give 4,096,000. An unreadable file gives 0.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

enum class Job { Report, Listing };

void printToPdf(benchmark::State& state, Job job) {
    DataFolder& folder = data();
    platform::QtPrinter::Sources sources;
    // The three lookups answer with nothing, so the run does not depend on the printers of the
    // machine, and the output lands in the temporary folder.
    sources.windowsDevice = [] { return QString(); };
    sources.installedPrinters = [] { return QStringList(); };
    sources.systemDefault = [] { return QString(); };
    sources.pdfFolder = folder.dir.path();
    for (auto _ : state) {
        state.PauseTiming();
        // Idle: the data folder exists and nothing of it has been read yet.
        malloc_trim(0);
        // Taken after the trim, because freed heap still held by the process would raise this
        // baseline and hide part of the job's growth.
        const long idle = residentBytes();
        long peak = idle;
        int statusChanges = 0;
        // A new store for each iteration, made after the idle reading: the job has to read the
        // letter files itself, and what the store keeps of them counts towards the peak.
        auto store = std::make_unique<platform::ProfileStore>();
        platform::QtPrinter printer(sources);
        books::PrintEnvironment env{folder.state,
                                    *store,
                                    printer,
                                    [&](const QString&) { ++statusChanges; },
                                    [](bool) {},
                                    [&] {
                                        QCoreApplication::processEvents();
                                        // The peak is sampled, not continuous: memory taken and
                                        // given back between two of these calls goes unseen.
                                        peak = std::max(peak, residentBytes());
                                    },
                                    platform::CivilDate{2026, 12, 27}};
        state.ResumeTiming();

        books::ListFont list;
        const books::PrintOutcome outcome =
            job == Job::Report ? books::PrintCompleteReport(env, books::YellowPages,
                                                            books::PrintStyle::Normal, list)
                               : books::PrintPhoneListing(env, books::YellowPages,
                                                          books::PrintStyle::Normal, list);

        state.PauseTiming();
        // One more sample while the store and the printer are still alive, for growth since the
        // last callback.
        peak = std::max(peak, residentBytes());
        if (outcome.result != books::JobResult::Printed)
            state.SkipWithError("the job did not print");
        state.counters["pages"] = outcome.pages;
        state.counters["entries"] = outcome.totalEntries;
        // The cast avoids integer division, and the lower bound of 1 avoids dividing by zero when
        // no page came out: 150 changes over 100 pages give 1.5.
        state.counters["status_per_page"] = double(statusChanges) / std::max(1, outcome.pages);
        state.counters["peak_MB_above_idle"] = double(peak - idle) / (1024.0 * 1024.0);
        state.counters["pdf_MB"] = double(QFileInfo(printer.lastPdfFile()).size()) / 1048576.0;
        // Only after the size has been read for the counter above.
        QFile::remove(printer.lastPdfFile());
        state.ResumeTiming();
    }
}

void BM_CompleteReportToPdf(benchmark::State& state) {
    printToPdf(state, Job::Report);
}
BENCHMARK(BM_CompleteReportToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PhoneListingToPdf(benchmark::State& state) {
    printToPdf(state, Job::Listing);
}
BENCHMARK(BM_PhoneListingToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

// A printer that draws nothing: the share of the report that is the job's own (reading the
// letter files, sorting, laying out), without the PDF engine's.
class NullPrinter : public platform::Printer {
protected:
    double lineHeight(const platform::PrinterFont& f) const override { return f.size / 60; }
    double averageCharWidth(const platform::PrinterFont& f) const override { return f.size / 120; }
    // Length times the average character width, so the two measures agree: five characters at size
    // 120 are 5 wide.
    double measureWidth(const platform::PrinterFont& f, const QString& t) const override {
        return t.size() * f.size / 120;
    }
    double printableHeight() const override { return 10.5; }
    void beginDocument() override {}
    void drawText(double, double, const platform::PrinterFont&, const QString&) override {}
    void drawLine(double, double, double, double, const QColor&) override {}
    void drawFilledRect(double, double, double, double, const QColor&) override {}
    void startSheet(bool) override {}
    void finishDocument() override {}
    void abortDocument() override {}
};

void BM_CompleteReportLayoutOnly(benchmark::State& state) {
    DataFolder& folder = data();
    for (auto _ : state) {
        platform::ProfileStore store;
        NullPrinter printer;
        // The callback still processes events, as in the PDF job, but takes no memory samples.
        books::PrintEnvironment env{folder.state,  store,
                                    printer,       [](const QString&) {},
                                    [](bool) {},   [] { QCoreApplication::processEvents(); },
                                    {2026, 12, 27}};
        books::PrintCompleteReport(env, 1, books::PrintStyle::Normal, {});
    }
}
BENCHMARK(BM_CompleteReportLayoutOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first; "offscreen" lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
