#pragma once

// The associates search: the other people and firms of a book whose company holds the
// selected entry's company. It walks the book through a letter-file cursor of its own, so the
// book and letter file the window shows stay as they are.

#include "platform/profile_store.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace books {

struct AssociatesOutcome {
    QStringList
        matches;        // display names, trimmed, in letter order and within a letter in file order
    QStringList errors; // letter files that could not be read, and why
};

// True when an entry of company `company` and display name `name` is an associate of the
// selected one: its company, upper-cased and trimmed, holds the selected company upper-cased as
// it was read (not trimmed), and its name, trimmed, is not the selected name, trimmed.
bool isAssociate(const QString& company, const QString& name, const QString& selectedCompany,
                 const QString& selectedName);

// Every associate in the 27 letter files of `book`. The message loop runs by time (at most
// every 10 ms) through `yield`.
AssociatesOutcome findAssociates(platform::ProfileStore& store, const QString& programFolder,
                                 int book, const QString& selectedCompany,
                                 const QString& selectedName, const std::function<void()>& yield,
                                 int yieldIntervalMs = 10);

// The company of the selected entry as the associates search reads it; empty when the entry
// has none to search for (missing, empty or a single blank).
QString associatesCompany(platform::ProfileStore& store, const QString& letterFilePath,
                          const QString& name);

} // namespace books
