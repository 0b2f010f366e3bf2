/*
 * Searches the letter files of one book for entries whose company contains the selected one.
 * associatesCompany supplies the company text to look for, and findAssociates tests each entry
 * against it with isAssociate.
 */
#include "books/entries/associates.h"

#include "books/entries/book_walk.h"
#include "platform/vb_strings.h"

namespace books {

bool isAssociate(const QString& company, const QString& name, const QString& selectedCompany,
                 const QString& selectedName) {
    // An empty selected company is contained in every text, so it would match all other names. A
    // selected ACME matches Acme Tools, but the names are compared with regard to case.
    return platform::Trim(company.toUpper()).contains(selectedCompany.toUpper()) &&
           platform::Trim(name) != platform::Trim(selectedName);
}

AssociatesOutcome findAssociates(platform::ProfileStore& store, const QString& programFolder,
                                 int book, const QString& selectedCompany,
                                 const QString& selectedName, const std::function<void()>& yield,
                                 int yieldIntervalMs) {
    AssociatesOutcome outcome;
    WalkPace pace(yield, yieldIntervalMs);
    LetterFileCursor cursor(store, programFolder, {book});
    while (cursor.next()) {
        // A read error is kept and the walk goes on, so one bad letter file does not end the
        // search.
        if (!cursor.error().isEmpty())
            outcome.errors.append(cursor.error());
        for (const QString& name : cursor.names()) {
            const QString company = cursor.field(name, QStringLiteral("Company"));
            if (isAssociate(company, name, selectedCompany, selectedName))
                outcome.matches.append(platform::Trim(name));
            // Stepping on entries that do not match too lets yield run during long stretches
            // without a match.
            pace.step();
        }
    }
    return outcome;
}

QString associatesCompany(platform::ProfileStore& store, const QString& letterFilePath,
                          const QString& name) {
    const QString missing = QStringLiteral("`");
    const QString company =
        store.readString(letterFilePath, name, QStringLiteral("Company"), missing);
    if (company == missing || company == QStringLiteral(" ") || company.isEmpty())
        return {};
    return company;
}

} // namespace books
