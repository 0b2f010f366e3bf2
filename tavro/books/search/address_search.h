#pragma once

// The address-book search: every entry of one or both books whose chosen fields contain a
// text, one result line per matching field. It walks the books through a letter-file cursor of
// its own, so the book and letter file the window shows stay as they are.

#include "platform/profile_store.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <functional>

namespace books {

// A field the search can test, in the order each entry is tested.
struct SearchField {
    const char* checkBox; // "Check7"
    const char* caption;  // "Title "
    const char* key;      // "Title"
    bool withValue;       // the result line shows the matching value
};

inline constexpr int SearchFieldCount = 14;
extern const std::array<SearchField, SearchFieldCount> searchFields;

using SearchFieldSet = std::bitset<SearchFieldCount>; // bit i = searchFields[i]

struct SearchRequest {
    QString text;          // as typed; an empty text searches nothing
    SearchFieldSet fields; // the checked fields
    QList<int> books;      // the books to search, in order
};

// What the search reaches of the window around it.
struct SearchHooks {
    std::function<void(const QStringList& lines)> found; // lines found since the last call
    std::function<void(const QColor& colour)> light;     // the progress light
    std::function<bool()> stopRequested;                 // checked at every yield
    std::function<void()> yield;                         // the message loop runs once
    int yieldIntervalMs = 10; // how often the message loop runs at most (0: after every entry)
};

enum class SearchEnd { Finished, Stopped };

struct SearchOutcome {
    SearchEnd end = SearchEnd::Finished;
    int lines = 0;
    QStringList errors; // letter files that could not be read, and why
};

// The book word of a result line: "Yellow" for book 1, "White" for book 2.
QString searchBookWord(int book);

// The result lines of one entry: "Yellow: Smith, John" for a name field, followed by two tabs
// and the matching value (upper-cased and trimmed) for the others. `fieldValue` reads a field
// of the entry by its key.
QStringList searchEntry(int book, const QString& displayName, const QString& upperText,
                        const SearchFieldSet& fields,
                        const std::function<QString(const char* key)>& fieldValue);

// Runs the search. Result lines go to `hooks.found` in the order found; the message loop runs
// by time (at most every 10 ms); a stop request seen at a yield ends the search at once, with
// nothing more read or listed.
SearchOutcome runSearch(platform::ProfileStore& store, const QString& programFolder,
                        const SearchRequest& request, const SearchHooks& hooks);

// The progress light's colour after n steps: colour n mod 15 of the 16-colour palette; its
// resting colour is light grey.
QColor progressColour(int n);
QColor restingLightColour();

} // namespace books
