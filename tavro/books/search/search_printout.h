#pragma once

// The printed search list: a heading with today's date, two empty lines, then every line of
// the search window's result list. It prints straight on the printer, without the page frame
// of the reports, and holds the printer for itself while it prints.

#include "platform/civil_date.h"

#include <QString>
#include <QStringList>

namespace platform {
class Printer;
}

namespace books {

enum class SearchPrint { Printed, Refused, Failed };

// The heading: "Tavelin: Search Results          " and the date, as "Sunday, July 2, 1995".
QString searchListHeading(const platform::CivilDate& today);

// Prints the heading in `fontName` at 14.5 points, two empty lines, the lines at 11.5 points,
// and ends the document. Refused (nothing printed) while another print job runs.
SearchPrint printSearchList(platform::Printer& printer, const QStringList& lines,
                            const QString& fontName, const platform::CivilDate& today);

} // namespace books
