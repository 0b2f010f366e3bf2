// The walks over whole address books at a large user's size: two books of 20,000 entries
// each. Searching both books in every field for a text that about 1 % of the entries hold,
// exporting both books, and the associates of a company with 500 of a book's entries. Each is
// measured with the letter files already read once by the store (as in a running program) and
// from cold (a fresh store, every file read and parsed).

#include "books/entries/associates.h"
#include "books/entries/letter_file.h"
#include "books/search/address_export.h"
#include "books/search/address_search.h"
#include "platform/profile_store.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

constexpr int entriesPerBook = 20000;
// Sets the note interval in writeLetter: 20000 / 200 = 100, so one entry in every hundred holds
// the text. It has to divide entriesPerBook evenly for this count to come out exactly.
constexpr int marked = 200;     // entries of a book whose note holds the searched text
constexpr int colleagues = 500; // entries of the Yellow Pages at the same company
const char* const searchedText = "zephyr";

// Only the part after the first letter is used, as writeLetter puts the letter file's own initial
// in front. Indexed with i % 8 like givenNames, so both arrays need at least eight items.
const char* const surnames[] = {"Smith",   "sanders",  "Stone", "Sutton",
                                "SCHMIDT", "Sorensen", "Silva", "Stewart"};
const char* const givenNames[] = {"John", "Mary", "ann", "Peter", "Li", "Ines", "Omar", "Kate"};

// The generated books on disk. The temporary folder is deleted with this object, so it must
// outlive every run that reads from it.
struct DataFolder {
    QTemporaryDir dir;

    DataFolder() {
        for (int book : {books::YellowPages, books::WhitePages}) {
            // Restarts for each book and runs on through its letters, so serials go from 0 to
            // 19999 in both books.
            int serial = 0;
            for (int position = 0; position < books::LetterPositions; ++position) {
                // The remainder is spread over the first letters: 20000 / 27 is 740 with 20 left
                // over, so positions 0 to 19 get 741 entries and the others 740.
                const int count = entriesPerBook / 27 + (position < entriesPerBook % 27);
                writeLetter(books::LetterFile::of(dir.path(), position, book), position, count,
                            book, serial);
                serial += count;
            }
        }
    }

    // Writes one letter file in three parts: the index section with a name=name line for each
    // entry, a section per entry under that same name, and the entry count under [Number]. The
    // serial is that of the file's first entry.
    static void writeLetter(const books::LetterFile& file, int position, int count, int book,
                            int serial) {
        // Positions 0 to 25 give A to Z; the position after them gets names that begin with a
        // digit.
        const QByteArray initial =
            position < 26 ? QByteArray(1, char('A' + position)) : QByteArray("1st-");
        // Binary mode keeps the written \r\n as it is on platforms that would translate line ends.
        std::ofstream out(file.path.toStdString(), std::ios::binary);
        // Builds the name for both the index line and the section heading, which must agree for an
        // entry to be found. At position 1, i = 0 gives "Bmith0, John". The number keeps names
        // within a file distinct although surnames and given names repeat every eight entries.
        const auto name = [&](int i) {
            return initial + QByteArray(surnames[i % 8]).mid(1) + QByteArray::number(i) + ", " +
                   givenNames[i % 8];
        };
        out << "[" << file.indexSection.toStdString() << "]\r\n";
        for (int i = 0; i < count; ++i)
            out << name(i).toStdString() << "=" << name(i).toStdString() << "\r\n";
        for (int i = 0; i < count; ++i) {
            // The book-wide number, unlike i, which restarts in each file. It spreads the marked
            // notes and the shared company evenly over the letters.
            const int s = serial + i;
            const QByteArray last =
                initial + QByteArray(surnames[i % 8]).mid(1) + QByteArray::number(i);
            const QByteArray first = givenNames[i % 8];
            // The remainders 7 and 3 pick serials 7, 107, 207... for the note and 3, 43, 83... for
            // the company. No serial meets both conditions, so no entry has the text and the
            // shared company together.
            const QByteArray n = QByteArray::number(s);
            // Every 100th entry holds the searched text; every 40th of the Yellow Pages works at
            // Acme (500 of 20,000).
            const QByteArray note = s % (entriesPerBook / marked) == 7
                                        ? QByteArray("Met at the ") + searchedText + " fair"
                                        : QByteArray("Met at the trade fair in 1994");
            const QByteArray company = book == books::YellowPages && s % 40 == 3
                                           ? QByteArray("Acme Tools Ltd.")
                                           : "Company " + n + " Inc.";
            out << "[" << name(i).toStdString() << "]\r\nTitle=Mr.\r\nLast=" << last.toStdString()
                << "\r\nFirst=" << first.toStdString()
                << "\r\nOS=Sales Manager\r\nCompany=" << company.toStdString()
                << "\r\nStreet=" << n.toStdString()
                << " Main Street\r\nStreet2=Springfield, IL 62704\r\nWork=(555) 555-"
                << n.toStdString() << "\r\nCountry=USA\r\nPhone=(555) 444-" << n.toStdString()
                << "\r\nFax=(555) 333-" << n.toStdString() << "\r\nNote=" << note.toStdString()
                << "\r\nPSal=Dear " << first.toStdString() << "\r\nClass=Business\r\n\r\n";
        }
        out << "[Number]\r\n" << file.countKey.toStdString() << "= " << count << "\r\n";
    }
};

// Writes the books on the first call and returns the same folder afterwards. Each benchmark calls
// this in its untimed first run, so generating the files never falls into a measurement.
DataFolder& data() {
    static DataFolder folder;
    return folder;
}

enum class Cache { Warm, Cold };

// Returns a new, empty store for a cold run and null for a warm one; callers take null to mean
// their own warm store.
std::unique_ptr<platform::ProfileStore> storeFor(Cache cache, platform::ProfileStore& warm) {
    (void)warm;
    return cache == Cache::Cold ? std::make_unique<platform::ProfileStore>() : nullptr;
}

// Runs the search once untimed to fill the warm store, then measures it with either that store or
// a new one for each iteration.
void searchBoth(benchmark::State& state, Cache cache) {
    platform::ProfileStore warm;
    books::SearchRequest request;
    request.text = QString::fromLatin1(searchedText);
    request.fields.set();
    request.books = {books::YellowPages, books::WhitePages};
    int lines = 0;
    int yields = 0;
    books::SearchHooks hooks;
    // The hooks refer to the local counters, and the untimed first run already adds to them.
    hooks.found = [&](const QStringList& found) { lines += int(found.size()); };
    hooks.yield = [&] { ++yields; };
    (void)books::runSearch(warm, data().dir.path(), request, hooks); // the store has read them
    for (auto _ : state) {
        // Making the store and clearing the counters stay outside the measured time. Clearing them
        // here also makes the reported counts those of one search, not a sum over all iterations.
        state.PauseTiming();
        auto cold = storeFor(cache, warm);
        lines = 0;
        yields = 0;
        state.ResumeTiming();
        const books::SearchOutcome outcome =
            books::runSearch(cold ? *cold : warm, data().dir.path(), request, hooks);
        // Keeps the compiler from dropping the search because its result is otherwise unused.
        benchmark::DoNotOptimize(outcome.lines);
    }
    // Counts from the last iteration, shown beside the time so that a change in the work done is
    // noticed along with a change in speed.
    state.counters["lines"] = lines;
    state.counters["yields"] = yields;
}

void BM_SearchBothBooksEveryField(benchmark::State& state) {
    searchBoth(state, Cache::Warm);
}
void BM_SearchBothBooksEveryFieldCold(benchmark::State& state) {
    searchBoth(state, Cache::Cold);
}

// Measures writing both books to one text file, with the same untimed first run and choice of
// store as searchBoth.
void exportBoth(benchmark::State& state, Cache cache) {
    platform::ProfileStore warm;
    books::ExportRequest request;
    // Lies in the data folder, so it is removed together with the books.
    request.path = data().dir.path() + QStringLiteral("/export.txt");
    request.books = {books::YellowPages, books::WhitePages};
    request.separator = QStringLiteral(",");
    int entries = 0;
    (void)books::exportBooks(warm, data().dir.path(), request);
    for (auto _ : state) {
        state.PauseTiming();
        auto cold = storeFor(cache, warm);
        state.ResumeTiming();
        // Gives either the export's result or an error text; entries is updated only on success.
        const auto exported = books::exportBooks(cold ? *cold : warm, data().dir.path(), request);
        if (!exported)
            state.SkipWithError(exported.error().toStdString().c_str());
        else
            entries = exported->entries;
    }
    state.counters["entries"] = entries;
    // The size is read from the finished file after the loop, in units of 1024 * 1024 bytes.
    state.counters["file_MB"] = double(QFile(request.path).size()) / 1048576.0;
}

void BM_ExportBothBooks(benchmark::State& state) {
    exportBoth(state, Cache::Warm);
}
void BM_ExportBothBooksCold(benchmark::State& state) {
    exportBoth(state, Cache::Cold);
}

// Measures the lookup of one company's entries. It uses the Yellow Pages alone, because only there
// do entries share a company.
void associates(benchmark::State& state, Cache cache) {
    platform::ProfileStore warm;
    // Must match the company text in writeLetter, or the lookup has no large group to find.
    const QString company = QStringLiteral("Acme Tools Ltd.");
    const QString selected = QStringLiteral("Dmith3, Peter");
    (void)books::findAssociates(warm, data().dir.path(), books::YellowPages, company, selected, {});
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cold = storeFor(cache, warm);
        state.ResumeTiming();
        const books::AssociatesOutcome found = books::findAssociates(
            cold ? *cold : warm, data().dir.path(), books::YellowPages, company, selected, {});
        // Keeps the size of the last result for the counter and makes use of the outcome.
        matches = int(found.matches.size());
    }
    state.counters["matches"] = matches;
}

void BM_AssociatesOfA500EntryCompany(benchmark::State& state) {
    associates(state, Cache::Warm);
}
void BM_AssociatesOfA500EntryCompanyCold(benchmark::State& state) {
    associates(state, Cache::Cold);
}

} // namespace

// Each operation is registered warm and cold, so the difference between a pair shows the cost of
// reading and parsing the files.
BENCHMARK(BM_SearchBothBooksEveryField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBothBooksEveryFieldCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBothBooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBothBooksCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssociatesOfA500EntryCompany)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssociatesOfA500EntryCompanyCold)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
