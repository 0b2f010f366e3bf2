// The profile store against QSettings (INI format) on the data folder of a large user: two
// books of 20,000 entries each (2,500 under S), written by the old program: Windows-1252
// accents, CR LF, and file names in whatever case the old file system left them
// ("Snames.DAT"). Reading every value of both books, cold and warm, asked by the names the
// files have and by the program's own spelling ("SNAMES.DAT"); one entry's detail; listing
// letter S; and the memory both books take.

#include "books/entries/entry.h"
#include "books/entries/entry_detail.h"
#include "books/entries/letter_file.h"
#include "platform/profile_store.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int entriesPerBook = 20000;
constexpr int entriesUnderS = 2500;
constexpr int sPosition = 18;

// Surnames with the accents an old Western folder holds, in Windows-1252.
const char* const surnames[] = {"mith",   "\xF6rensen", "tone",      "utton",
                                "CHMIDT", "ilva",       "t\xE9phan", "chwarz\xE9"};
const char* const givenNames[] = {"John", "M\xE4ry", "ann",  "Peter",
                                  "Li",   "In\xE8s", "Omar", "K\xE5te"};

QByteArray entrySection(const QByteArray& name, const QByteArray& first, const QByteArray& last,
                        int i) {
    const QByteArray n = QByteArray::number(i);
    return "[" + name + "]\r\nTitle=Mr.\r\nLast=" + last + "\r\nFirst=" + first +
           "\r\nOS=Sales Manager\r\nCompany=Company " + n + " Inc.\r\nStreet=" + n +
           " Hauptstra\xDF"
           "e\r\nStreet2=M\xFCnchen, 80331\r\nWork=(555) 555-" +
           n + "\r\nCountry=Deutschland\r\nPhone=(555) 444-" + n + "\r\nFax=(555) 333-" + n +
           "\r\nNote=Met at the caf\xE9 in 1994; prefers calls in the morning\r\nPSal=Dear " +
           first + "\r\nClass=Business\r\n\r\n";
}

// The spelling an old folder gives a file: never the program's own.
QString oldSpelling(const QString& canonical, int variant) {
    const qsizetype slash = canonical.lastIndexOf(u'/');
    const QString name = canonical.mid(slash + 1);
    QString spelled;
    switch (variant % 3) {
    case 0: // "Snames.DAT"
        spelled = name.left(name.indexOf(u'.')).toLower();
        spelled[0] = spelled[0].toUpper();
        spelled += name.mid(name.indexOf(u'.'));
        break;
    case 1: // "snames.dat"
        spelled = name.toLower();
        break;
    default: // "SNames.Dat"
        spelled = name.toLower();
        spelled[0] = spelled[0].toUpper();
        spelled[spelled.indexOf(u'n')] = u'N';
        spelled[spelled.indexOf(u'.') + 1] = spelled[spelled.indexOf(u'.') + 1].toUpper();
        break;
    }
    return canonical.left(slash + 1) + spelled;
}

struct LetterOnDisk {
    books::LetterFile asked;  // the program's spelling
    books::LetterFile onDisk; // the old folder's spelling
};

struct DataFolder {
    QTemporaryDir dir;
    QString path;
    std::vector<LetterOnDisk> letters;
    qint64 bytes = 0;

    // A new folder, or `existing` (written there when it is empty: a folder to profile one
    // measuring process with, "--measure exact <folder>").
    explicit DataFolder(const QString& existing = QString()) {
        path = existing.isEmpty() ? dir.path() : existing;
        int variant = 0;
        for (const int book : {books::YellowPages, books::WhitePages}) {
            for (int position = 0; position < books::LetterPositions; ++position) {
                const int count = position == sPosition
                                      ? entriesUnderS
                                      : (entriesPerBook - entriesUnderS) / 26 +
                                            (position < (entriesPerBook - entriesUnderS) % 26);
                LetterOnDisk letter;
                letter.asked = books::LetterFile::of(path, position, book);
                letter.onDisk = letter.asked;
                letter.onDisk.path = oldSpelling(letter.asked.path, variant++);
                if (existing.isEmpty() || !QFileInfo::exists(letter.onDisk.path))
                    write(letter.onDisk, position, count);
                else
                    bytes += QFileInfo(letter.onDisk.path).size();
                letters.push_back(letter);
            }
        }
    }

    void write(const books::LetterFile& file, int position, int count) {
        const QByteArray initial =
            position < 26 ? QByteArray(1, char('A' + position)) : QByteArray("1st-");
        QByteArray index = "[" + file.indexSection.toLatin1() + "]\r\n";
        QByteArray sections;
        for (int i = 0; i < count; ++i) {
            const QByteArray last = initial + surnames[i % 8] + QByteArray::number(i);
            const QByteArray first = givenNames[i % 8];
            const QByteArray name = last + ", " + first;
            index += name + "=" + name + "\r\n";
            sections += entrySection(name, first, last, i);
        }
        const QByteArray all = index + "\r\n" + sections + "[Number]\r\n" +
                               file.countKey.toLatin1() + "= " + QByteArray::number(count) + "\r\n";
        QFile out(file.path);
        out.open(QIODevice::WriteOnly);
        out.write(all);
        bytes += all.size();
    }

    const LetterOnDisk& letterS() const { return letters[sPosition]; }
};

QString existingFolder; // set in a child that measures memory

DataFolder& data() {
    static DataFolder folder(existingFolder);
    return folder;
}

enum Spelling { Exact, Old };

const books::LetterFile& fileOf(const LetterOnDisk& letter, int spelling) {
    return spelling == Exact ? letter.onDisk : letter.asked;
}

std::vector<QString> fieldKeys() {
    std::vector<QString> keys;
    for (const books::EntryField& field : books::entryFields)
        keys.push_back(QString::fromLatin1(field.key));
    return keys;
}

// Every value of every entry of both books, one readString() each, as reports read them.
qint64 readEverything(platform::ProfileStore& store, int spelling) {
    static const std::vector<QString> keys = fieldKeys();
    qint64 chars = 0;
    for (const LetterOnDisk& letter : data().letters) {
        const books::LetterFile& file = fileOf(letter, spelling);
        for (const QString& name : store.keys(file.path, file.indexSection)) {
            for (const QString& key : keys)
                chars += store.readString(file.path, name, key).size();
        }
    }
    return chars;
}

// The same through one lookup of each file.
qint64 readEverythingInBulk(platform::ProfileStore& store, int spelling) {
    static const std::vector<QString> keys = fieldKeys();
    qint64 chars = 0;
    for (const LetterOnDisk& letter : data().letters) {
        const books::LetterFile& file = fileOf(letter, spelling);
        const platform::IniDocument& doc = store.document(file.path);
        for (const QString& name : doc.keys(file.indexSection)) {
            for (const QString& key : keys)
                chars += doc.value(name, key, QString()).size();
        }
    }
    return chars;
}

qint64 readEverything(std::vector<std::unique_ptr<QSettings>>& settings) {
    static const std::vector<QString> keys = fieldKeys();
    qint64 chars = 0;
    for (size_t i = 0; i < data().letters.size(); ++i) {
        const books::LetterFile& file = data().letters[i].onDisk;
        if (!settings[i])
            settings[i] = std::make_unique<QSettings>(file.path, QSettings::IniFormat);
        QSettings& s = *settings[i];
        s.beginGroup(file.indexSection);
        const QStringList names = s.childKeys();
        s.endGroup();
        for (const QString& name : names) {
            for (const QString& key : keys)
                chars += s.value(name + u'/' + key).toString().size();
        }
    }
    return chars;
}

// Warm: the files are parsed; each iteration is a new turn of the event loop, so each file's
// stamp is looked at once. Cold: nothing is cached.
void BM_ReadEverything(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const int spelling = int(state.range(1));
    platform::ProfileStore store;
    store.setStampCheck(platform::ProfileStore::StampCheck::OncePerTurn);
    readEverything(store, spelling);
    for (auto _ : state) {
        if (cold)
            store.clearCache();
        store.newTurn();
        benchmark::DoNotOptimize(readEverything(store, spelling));
    }
    state.counters["MB"] = double(data().bytes) / 1e6;
}
BENCHMARK(BM_ReadEverything)
    ->ArgNames({"cold", "old_spelling"})
    ->Args({0, Exact})
    ->Args({1, Exact})
    ->Args({0, Old})
    ->Args({1, Old})
    ->Unit(benchmark::kMillisecond);

void BM_ReadEverythingInBulk(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const int spelling = int(state.range(1));
    platform::ProfileStore store;
    store.setStampCheck(platform::ProfileStore::StampCheck::OncePerTurn);
    readEverythingInBulk(store, spelling);
    for (auto _ : state) {
        if (cold)
            store.clearCache();
        store.newTurn();
        benchmark::DoNotOptimize(readEverythingInBulk(store, spelling));
    }
}
BENCHMARK(BM_ReadEverythingInBulk)
    ->ArgNames({"cold", "old_spelling"})
    ->Args({0, Exact})
    ->Args({1, Exact})
    ->Args({0, Old})
    ->Args({1, Old})
    ->Unit(benchmark::kMillisecond);

// Every call looks at the file on disk: what a store without an event loop does.
void BM_ReadEverythingCheckingEveryCall(benchmark::State& state) {
    const int spelling = int(state.range(0));
    platform::ProfileStore store;
    readEverything(store, spelling);
    for (auto _ : state)
        benchmark::DoNotOptimize(readEverything(store, spelling));
}
BENCHMARK(BM_ReadEverythingCheckingEveryCall)
    ->ArgNames({"old_spelling"})
    ->Arg(Exact)
    ->Arg(Old)
    ->Unit(benchmark::kMillisecond);

// QSettings knows no other spelling of a file name: it reads the files by the names they have.
void BM_QSettingsReadEverything(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    std::vector<std::unique_ptr<QSettings>> settings(data().letters.size());
    readEverything(settings);
    for (auto _ : state) {
        if (cold) {
            for (auto& s : settings)
                s.reset();
        }
        benchmark::DoNotOptimize(readEverything(settings));
    }
}
BENCHMARK(BM_QSettingsReadEverything)
    ->ArgNames({"cold"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_EntryDetail(benchmark::State& state) {
    const int spelling = int(state.range(0));
    platform::ProfileStore store;
    store.setStampCheck(platform::ProfileStore::StampCheck::OncePerTurn);
    const books::LetterFile& s = fileOf(data().letterS(), spelling);
    const QString name = store.keys(s.path, s.indexSection).at(entriesUnderS / 2);
    for (auto _ : state) {
        store.newTurn();
        benchmark::DoNotOptimize(books::entryDetail(store, s.path, name));
    }
}
BENCHMARK(BM_EntryDetail)
    ->ArgNames({"old_spelling"})
    ->Arg(Exact)
    ->Arg(Old)
    ->Unit(benchmark::kMicrosecond);

void BM_ListLetterS(benchmark::State& state) {
    const int spelling = int(state.range(0));
    platform::ProfileStore store;
    store.setStampCheck(platform::ProfileStore::StampCheck::OncePerTurn);
    const books::LetterFile& s = fileOf(data().letterS(), spelling);
    books::LoadEntryList(store, s);
    for (auto _ : state) {
        store.newTurn();
        const books::EntryList list = books::LoadEntryList(store, s);
        if (list.names.size() != entriesUnderS)
            state.SkipWithError("letter S is not whole");
    }
}
BENCHMARK(BM_ListLetterS)
    ->ArgNames({"old_spelling"})
    ->Arg(Exact)
    ->Arg(Old)
    ->Unit(benchmark::kMillisecond);

// The heap both books take once read, against the size of their files.
void BM_MemoryOfBothBooks(benchmark::State& state) {
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        auto store = std::make_unique<platform::ProfileStore>();
        qint64 chars = 0;
        for (const LetterOnDisk& letter : data().letters) {
            const platform::IniDocument& doc = store->document(letter.asked.path);
            chars += doc.keys(letter.asked.indexSection).size();
            // A lookup builds the indexes a reader uses.
            chars += doc.value(letter.asked.indexSection, QStringLiteral("x"), QString()).size();
        }
        benchmark::DoNotOptimize(chars);
        const double heap = double(mallinfo2().uordblks - before);
        state.counters["heap_MB"] = heap / 1e6;
        state.counters["files_MB"] = double(data().bytes) / 1e6;
        state.counters["heap_per_file_byte"] = heap / double(data().bytes);
    }
}
BENCHMARK(BM_MemoryOfBothBooks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QSettingsMemoryOfBothBooks(benchmark::State& state) {
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        std::vector<std::unique_ptr<QSettings>> settings;
        qint64 chars = 0;
        for (const LetterOnDisk& letter : data().letters) {
            settings.push_back(
                std::make_unique<QSettings>(letter.onDisk.path, QSettings::IniFormat));
            chars += settings.back()->value(QStringLiteral("x")).toString().size();
        }
        benchmark::DoNotOptimize(chars);
        const double heap = double(mallinfo2().uordblks - before);
        state.counters["heap_MB"] = heap / 1e6;
        state.counters["heap_per_file_byte"] = heap / double(data().bytes);
    }
}
BENCHMARK(BM_QSettingsMemoryOfBothBooks)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- The goals, measured side by side in one run --------------------------------------------

// The processor time of this thread (user and system): on a busy machine the wall clock also
// counts the time other programs had the processor, for the store and QSettings unevenly.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double secondsOf(const auto& work) {
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

double peakKilobytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return -1;
}

// What one measuring process found (times in seconds, memory in kilobytes).
struct Measured {
    double first = -1, warm = -1, list = -1, peak = -1;
};

// A measuring process: a fresh program reads every value of both books, as at its start
// (the files in the page cache), then reads them all again in the next turn, then lists
// letter S warm; it prints the times and its peak resident memory.
int measureInThisProcess(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString what = QString::fromLocal8Bit(argv[2]);
    existingFolder = QString::fromLocal8Bit(argv[3]);
    data();
    Measured m;
    platform::ProfileStore store;
    store.setStampCheck(platform::ProfileStore::StampCheck::OncePerTurn);
    std::vector<std::unique_ptr<QSettings>> settings(data().letters.size());
    if (what == u"qsettings") {
        m.first = secondsOf([&] { benchmark::DoNotOptimize(readEverything(settings)); });
        m.warm = secondsOf([&] { benchmark::DoNotOptimize(readEverything(settings)); });
    } else if (what != u"empty") {
        const int spelling = what == u"old" ? Old : Exact;
        m.first = secondsOf([&] { benchmark::DoNotOptimize(readEverything(store, spelling)); });
        store.newTurn();
        m.warm = secondsOf([&] { benchmark::DoNotOptimize(readEverything(store, spelling)); });
        const books::LetterFile& s = fileOf(data().letterS(), spelling);
        books::LoadEntryList(store, s);
        m.list = 1e9;
        for (int i = 0; i < 20; ++i) {
            store.newTurn();
            m.list = std::min(m.list, secondsOf([&] {
                                  if (books::LoadEntryList(store, s).names.size() != entriesUnderS)
                                      m.list = -1e9;
                              }));
        }
    }
    m.peak = peakKilobytes();
    std::printf("%.9f %.9f %.9f %.0f\n", m.first, m.warm, m.list, m.peak);
    return 0;
}

Measured measureInAProcess(const QString& what) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--measure"_s, what, data().path});
    Measured m;
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return m;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 4) {
        m.first = figures[0].toDouble();
        m.warm = figures[1].toDouble();
        m.list = figures[2].toDouble();
        m.peak = figures[3].toDouble();
    }
    return m;
}

// Each iteration measures, each in a fresh process and in processor time: the store's first
// read of every value by the files' own names and by the program's spelling, its warm pass
// and its warm listing of letter S, QSettings' first read, and the peak resident memory of
// each beside that of an empty Qt program. A process's times vary with what else the machine
// does meanwhile (on a virtual machine by half again from one process to the next), so the
// counters are the median over the iterations, and the worst iteration's beside them:
//   speedup, speedup_old_spelling  QSettings' first read over the store's   (goal >= 8)
//   warm_over_first                the warm pass over the first read        (goal <= 0.5)
//   list_S_ms                      listing letter S warm                    (goal <= 2)
//   store_peak_over_files          peak memory above an empty Qt program,
//                                  over the files' size                     (goal <= 1.5)
void BM_GoalsBesideQSettings(benchmark::State& state) {
    data();
    struct Figures {
        double speedup, speedupOld, warmOverFirst, list, peakOverFiles, qsPeakOverFiles;
        double first, firstOld, warm, qsFirst, storePeak, qsPeak;
    };
    std::vector<Figures> runs;
    const double files = double(data().bytes) / 1024;
    for (auto _ : state) {
        const Measured exact = measureInAProcess(u"exact"_s);
        const Measured old = measureInAProcess(u"old"_s);
        const Measured qsettings = measureInAProcess(u"qsettings"_s);
        const Measured empty = measureInAProcess(u"empty"_s);
        if (exact.first <= 0 || old.first <= 0 || qsettings.first <= 0 || empty.peak <= 0 ||
            exact.list < 0 || old.list < 0) {
            state.SkipWithError("a measuring process failed");
            return;
        }
        runs.push_back(
            Figures{qsettings.first / exact.first, qsettings.first / old.first,
                    std::max(exact.warm / exact.first, old.warm / old.first),
                    std::max(exact.list, old.list) * 1e3, (old.peak - empty.peak) / files,
                    (qsettings.peak - empty.peak) / files, exact.first * 1e3, old.first * 1e3,
                    exact.warm * 1e3, qsettings.first * 1e3, (old.peak - empty.peak) / 1024,
                    (qsettings.peak - empty.peak) / 1024});
    }
    // The median of a figure over the iterations, and the worst of them (the least, or the most).
    const auto median = [&](double Figures::*figure) {
        std::vector<double> all;
        for (const Figures& f : runs)
            all.push_back(f.*figure);
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    };
    const auto worst = [&](double Figures::*figure, bool leastIsWorst) {
        double w = runs.front().*figure;
        for (const Figures& f : runs)
            w = leastIsWorst ? std::min(w, f.*figure) : std::max(w, f.*figure);
        return w;
    };
    state.counters["first_ms"] = median(&Figures::first);
    state.counters["first_old_spelling_ms"] = median(&Figures::firstOld);
    state.counters["warm_ms"] = median(&Figures::warm);
    state.counters["qsettings_first_ms"] = median(&Figures::qsFirst);
    state.counters["speedup"] = median(&Figures::speedup);
    state.counters["speedup_old_spelling"] = median(&Figures::speedupOld);
    state.counters["warm_over_first"] = median(&Figures::warmOverFirst);
    state.counters["list_S_ms"] = median(&Figures::list);
    state.counters["files_MB"] = files / 1024;
    state.counters["store_peak_MB"] = median(&Figures::storePeak);
    state.counters["qsettings_peak_MB"] = median(&Figures::qsPeak);
    state.counters["store_peak_over_files"] = median(&Figures::peakOverFiles);
    state.counters["qsettings_peak_over_files"] = median(&Figures::qsPeakOverFiles);
    state.counters["worst_speedup"] = worst(&Figures::speedup, true);
    state.counters["worst_speedup_old_spelling"] = worst(&Figures::speedupOld, true);
    state.counters["worst_warm_over_first"] = worst(&Figures::warmOverFirst, false);
    state.counters["worst_list_S_ms"] = worst(&Figures::list, false);
    state.counters["worst_store_peak_over_files"] = worst(&Figures::peakOverFiles, false);
}
BENCHMARK(BM_GoalsBesideQSettings)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0)
        return measureInThisProcess(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
