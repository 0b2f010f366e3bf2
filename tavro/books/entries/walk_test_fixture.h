#pragma once

// What the tests of the walks over the books share: a program folder of their own with entries
// written as the entry dialog writes them, into either book.

#include "books/entries/entry.h"
#include "books/entries/letter_file.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

namespace books_testing {

inline books::Entry person(const QString& last, const QString& first,
                           const QString& company = QString()) {
    books::Entry e;
    e.Last = last;
    e.First = first;
    e.Company = company;
    e.Class = QStringLiteral("Business");
    return e;
}

inline books::Entry companyOnly(const QString& company) {
    books::Entry e;
    e.kind = books::EntryKind::CompanyOnly;
    e.Company = company;
    return e;
}

struct WalkBooks {
    testing_support::TempFolders temp;
    platform::ProfileStore store;
    AppState state;

    WalkBooks() {
        state.folders = temp.folders;
        state.CurrentBook = books::YellowPages;
        books::makeCurrent(state,
                           books::LetterFile::of(temp.folders.program, 0, state.CurrentBook));
    }

    // Writes the entry into `book`; the current book and letter file stay as they were.
    void add(int book, const books::Entry& entry) {
        const int shownBook = state.CurrentBook;
        const books::LetterFile shown = books::currentLetterFile(state);
        state.CurrentBook = book;
        const auto written = books::WriteEntry(store, state, entry);
        ASSERT_TRUE(written.ok()) << written.error().toStdString();
        state.CurrentBook = shownBook;
        books::makeCurrent(state, shown);
    }

    QString letterFile(int position, int book) const {
        return books::LetterFile::of(temp.folders.program, position, book).path;
    }
};

// The shared state as a walk must leave it.
struct SharedState {
    int CurrentBook;
    QString LetterFilePath;
    QString IndexSection;
    QString CountKey;
    int SavedBook;

    static SharedState of(const AppState& s) {
        return {s.CurrentBook, s.LetterFilePath, s.IndexSection, s.CountKey, s.SavedBook};
    }
    friend bool operator==(const SharedState&, const SharedState&) = default;
};

} // namespace books_testing
