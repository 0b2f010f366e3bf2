/*
 * Gives each test its own folder, store and state, and a print environment whose callbacks write
 * down what a job does. A test files entries made by person() or company() with add(), passes env
 * to a job and then looks at the records. To act in the middle of a job it sets onYield, which
 * runs at the yield points.
 */
#pragma once

// What the print tests share: a temporary program folder with its profile store and state, a
// recording printer, and the status line, printer icon and yield points as records.

#include "books/entries/letter_file.h"
#include "books/printing/print_job.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "testing/recording_printer.h"
#include "testing/test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

struct PrintFixture : ::testing::Test {
    testing_support::TempFolders dirs;
    platform::ProfileStore store;
    AppState state;
    testing_support::RecordingPrinter printer;
    QStringList statuses;
    QList<bool> icon;
    int yields = 0;
    std::function<void()> onYield;
    // Built from the members above, so it has to be declared after them. The date is fixed, so a
    // printed header can be compared with a constant text: 12-27-2026.
    books::PrintEnvironment env{state,
                                store,
                                printer,
                                [this](const QString& s) { statuses.append(s); },
                                [this](bool shown) { icon.append(shown); },
                                [this] {
                                    // Counted before onYield runs, so at the first yield point
                                    // onYield already sees 1.
                                    ++yields;
                                    // Looked up at each yield, so a test may set or clear it
                                    // between two jobs; calling an empty std::function would
                                    // throw.
                                    if (onYield)
                                        onYield();
                                },
                                platform::CivilDate{2026, 12, 27}};

    PrintFixture() {
        state.folders = dirs.folders;
        state.CurrentBook = books::YellowPages;
        books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    }

    // Files an entry in a book the way the entry dialog does; the current letter file stays.
    void add(int book, const books::Entry& entry) {
        // WriteEntry is not given a book, so the state's current book is switched for the write.
        // The book and the letter file are both saved first and put back afterwards, so filing
        // entries does not move what a test has made current.
        const books::LetterFile current = books::currentLetterFile(state);
        const int currentBook = state.CurrentBook;
        state.CurrentBook = book;
        ASSERT_TRUE(books::WriteEntry(store, state, entry).ok());
        state.CurrentBook = currentBook;
        books::makeCurrent(state, current);
    }

    // A person with every field filled. The phone, work and fax numbers differ in their last
    // digit, so a printed number tells which field it came from.
    static books::Entry person(const QString& last, const QString& first) {
        books::Entry e;
        e.Title = QStringLiteral("Mr.");
        e.First = first;
        e.Last = last;
        e.OS = QStringLiteral("Buyer");
        e.Company = QStringLiteral("Acme");
        e.Street = QStringLiteral("1 Main St");
        e.Street2 = QStringLiteral("Springfield IL 62701");
        e.Country = QStringLiteral("USA");
        e.Phone = QStringLiteral("555-0101");
        e.Work = QStringLiteral("555-0102");
        e.Fax = QStringLiteral("555-0103");
        e.Note = QStringLiteral("note");
        e.PSal = QStringLiteral("Dear John");
        e.Class = QStringLiteral("Business");
        return e;
    }

    static books::Entry company(const QString& name) {
        books::Entry e;
        // The kind marks an entry without a person; the name goes into Company, and Work, Country
        // and Note stay empty to show how a job treats blank fields.
        e.kind = books::EntryKind::CompanyOnly;
        e.Company = name;
        e.Street = QStringLiteral("9 Mill Rd");
        e.Street2 = QStringLiteral("Dover");
        e.Country = QString();
        e.Phone = QStringLiteral("555-0900");
        e.Work = QString();
        e.Fax = QStringLiteral("555-0901");
        e.Note = QString();
        e.Class = QStringLiteral("Company");
        return e;
    }

    // Sets a letter file's entry count as stored text (a stale or damaged count).
    void setCount(int book, int position, const QString& count) {
        // Changes the count alone and leaves the index as it is, so the two can disagree: with
        // "-3" stored, entryCount() gives 0 while indexNames() still lists the names.
        const books::LetterFile f = books::LetterFile::of(dirs.folders.program, position, book);
        ASSERT_TRUE(store.writeString(f.path, QStringLiteral("Number"), f.countKey, count));
    }

    // The text records that contain `part`.
    QStringList textsWith(const QString& part) const {
        // Keeps the printer's order and is case-sensitive; a record holding the part twice is
        // listed once.
        QStringList found;
        for (const QString& t : printer.texts()) {
            if (t.contains(part))
                found.append(t);
        }
        return found;
    }
};
