// The address books at the size of a large user's: two books of 20,000 entries each, 2,500 of
// them under S. Listing a letter, showing an entry, adding one (with its write to disk) and the
// memory both books take once read.

#include "books/entries/entry_detail.h"
#include "books/entries/letter_file.h"
#include "core/app_state.h"
#include "platform/atomic_file.h"
#include "platform/profile_store.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int entriesPerBook = 20000;
constexpr int entriesUnderS = 2500;
constexpr int sPosition = 18;

const char* const surnames[] = {"Smith",   "sanders",  "Stone", "Sutton",
                                "SCHMIDT", "Sorensen", "Silva", "Stewart"};
const char* const givenNames[] = {"John", "Mary", "ann", "Peter", "Li", "Ines", "Omar", "Kate"};

// One entry's section as the program writes it.
QByteArray entrySection(const QByteArray& name, const QByteArray& first, const QByteArray& last,
                        int i) {
    const QByteArray n = QByteArray::number(i);
    return "[" + name + "]\r\nTitle=Mr.\r\nLast=" + last + "\r\nFirst=" + first +
           "\r\nOS=Sales Manager\r\nCompany=Company " + n + " Inc.\r\nStreet=" + n +
           " Main Street\r\nStreet2=Springfield, IL 62704\r\nWork=(555) 555-" + n +
           "\r\nCountry=USA\r\nPhone=(555) 444-" + n + "\r\nFax=(555) 333-" + n +
           "\r\nNote=Met at the trade fair in 1994; prefers calls in the morning\r\nPSal=Dear " +
           first + "\r\nClass=Business\r\n\r\n";
}

// A data folder holding both books; each letter file is written as it is generated, so that
// little of the generating stays in memory.
struct DataFolder {
    QTemporaryDir dir;
    AppState state;

    DataFolder() {
        state.folders.program = dir.path();
        state.CurrentBook = books::YellowPages;
        for (const int book : {books::YellowPages, books::WhitePages}) {
            for (int position = 0; position < books::LetterPositions; ++position) {
                const int count = position == sPosition
                                      ? entriesUnderS
                                      : (entriesPerBook - entriesUnderS) / 26 +
                                            (position < (entriesPerBook - entriesUnderS) % 26);
                writeLetter(books::LetterFile::of(dir.path(), position, book), position, count);
            }
        }
    }

    static void writeLetter(const books::LetterFile& file, int position, int count) {
        const QByteArray initial =
            position < 26 ? QByteArray(1, char('A' + position)) : QByteArray("1st-");
        QByteArray index = "[" + file.indexSection.toUtf8() + "]\r\n";
        QByteArray sections;
        for (int i = 0; i < count; ++i) {
            const QByteArray last =
                initial + QByteArray(surnames[i % 8]).mid(1) + QByteArray::number(i);
            const QByteArray first = givenNames[i % 8];
            const QByteArray name = last + ", " + first;
            index += name + "=" + name + "\r\n";
            sections += entrySection(name, first, last, i);
        }
        std::ofstream out(file.path.toStdString(), std::ios::binary);
        out << index.toStdString() << "\r\n"
            << sections.toStdString() << "[Number]\r\n"
            << file.countKey.toStdString() << "= " << count << "\r\n";
    }

    books::LetterFile letterS() const {
        return books::LetterFile::of(dir.path(), sPosition, books::YellowPages);
    }
};

DataFolder& data() {
    static DataFolder folder;
    return folder;
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Both books read whole into a store of their own: the memory they take above the empty start.
void BM_MemoryOfBothBooks(benchmark::State& state) {
    DataFolder& folder = data();
    for (auto _ : state) {
        malloc_trim(0);
        const long rssBefore = residentBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        auto store = std::make_unique<platform::ProfileStore>();
        qsizetype names = 0;
        for (const int book : {books::YellowPages, books::WhitePages}) {
            for (int position = 0; position < books::LetterPositions; ++position)
                names += books::LoadEntryList(
                             *store, books::LetterFile::of(folder.dir.path(), position, book))
                             .names.size();
        }
        benchmark::DoNotOptimize(names);
        state.counters["entries"] = double(names);
        state.counters["rss_MB"] = double(residentBytes() - rssBefore) / (1024.0 * 1024.0);
        state.counters["heap_MB"] = double(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_MemoryOfBothBooks)->Iterations(1)->Unit(benchmark::kMillisecond);

// Listing letter S from a store that has not read the file yet.
void BM_ListLetterSCold(benchmark::State& state) {
    DataFolder& folder = data();
    platform::ProfileStore store;
    const books::LetterFile s = folder.letterS();
    for (auto _ : state) {
        store.clearCache();
        benchmark::DoNotOptimize(books::LoadEntryList(store, s));
    }
}
BENCHMARK(BM_ListLetterSCold)->Unit(benchmark::kMillisecond);

// Listing letter S once the file is parsed.
void BM_ListLetterS(benchmark::State& state) {
    DataFolder& folder = data();
    platform::ProfileStore store;
    const books::LetterFile s = folder.letterS();
    books::LoadEntryList(store, s);
    for (auto _ : state)
        benchmark::DoNotOptimize(books::LoadEntryList(store, s));
}
BENCHMARK(BM_ListLetterS)->Unit(benchmark::kMillisecond);

void BM_EntryDetail(benchmark::State& state) {
    DataFolder& folder = data();
    platform::ProfileStore store;
    const books::LetterFile s = folder.letterS();
    const QString name = books::LoadEntryList(store, s).names.at(entriesUnderS / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(books::entryDetail(store, s.path, name));
}
BENCHMARK(BM_EntryDetail)->Unit(benchmark::kMicrosecond);

// Adding one entry to letter S: one atomic write of the whole file (temporary file, fsync,
// rename, fsync of the folder).
void BM_AddEntryToS(benchmark::State& state) {
    DataFolder& folder = data();
    platform::ProfileStore store;
    AppState app = folder.state;
    books::LoadEntryList(store, folder.letterS());
    int added = 0;
    for (auto _ : state) {
        books::Entry entry;
        entry.First = QStringLiteral("Newly");
        entry.Last = QStringLiteral("Summers") + QString::number(added++);
        entry.Phone = QStringLiteral("555-0100");
        entry.Class = QStringLiteral("Business");
        if (!books::WriteEntry(store, app, entry).ok())
            state.SkipWithError("the entry was not written");
    }
}
BENCHMARK(BM_AddEntryToS)->Unit(benchmark::kMillisecond);

// The share of the add that is the disk's: the same bytes written atomically, with no model.
void BM_AtomicWriteOfS(benchmark::State& state) {
    DataFolder& folder = data();
    QFile file(folder.letterS().path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QString copy = folder.dir.path() + QStringLiteral("/COPY.DAT");
    for (auto _ : state)
        platform::writeFileAtomically(copy, bytes);
    state.counters["file_KB"] = double(bytes.size()) / 1024.0;
}
BENCHMARK(BM_AtomicWriteOfS)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
