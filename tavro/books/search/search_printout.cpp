/*
 * Prints the search list line by line while holding the DirectPrint job, which is taken before the
 * printer is first touched and given back on return.
 */
#include "books/search/search_printout.h"

#include "core/job_table.h"
#include "platform/printer.h"
#include "platform/vb_strings.h"

namespace books {

QString searchListHeading(const platform::CivilDate& today) {
    return QStringLiteral("Tavelin: Search Results          ") +
           platform::Format(today, QStringLiteral("dddd, mmmm d, yyyy"));
}

SearchPrint printSearchList(platform::Printer& printer, const QStringList& lines,
                            const QString& fontName, const platform::CivilDate& today) {
    const core::JobHandle job =
        core::jobs().start(core::Job::DirectPrint, QStringLiteral("the search list"));
    if (!job)
        return SearchPrint::Refused;
    printer.setFontName(fontName);
    printer.setFontSize(14.5);
    printer.print(searchListHeading(today));
    // The empty lines come before the change of size, so they are as tall as the heading.
    printer.print(QString());
    printer.print(QString());
    printer.setFontSize(11.5);
    for (const QString& line : lines)
        printer.print(line);
    printer.endDoc();
    // Asked after endDoc(), so that a failure in ending the document counts too.
    return printer.failed() ? SearchPrint::Failed : SearchPrint::Printed;
}

} // namespace books
