#pragma once

// The week at a glance: seven days from a first date on, each with its date caption, its
// weekday name and the page stored in its day file, and the printout of those seven days.
// Dates come from the program's own calendar arithmetic, never from the host's date settings.

#include "platform/civil_date.h"

#include <QString>

#include <array>

namespace platform {
struct Folders;
class ProfileStore;
} // namespace platform

namespace planner {

class PrintSurface;

class WeekView {
public:
    static constexpr int dayCount = 7;
    // What a day without a stored page shows.
    static inline const QString emptyDayText = QStringLiteral("Events of the Day:");

    struct Day {
        platform::CivilDate date;
        QString caption; // "29-Dec-94"
        QString weekday; // "Thursday"
        QString text;    // the stored page, CR LF lines
    };
    using Days = std::array<Day, dayCount>;

    // The seven days from `first` on, each page read from its day file. A date outside the
    // calendar's years gives days with empty captions and the empty day text.
    static Days days(platform::ProfileStore& store, const platform::Folders& folders,
                     const platform::CivilDate& first);
    static Day day(platform::ProfileStore& store, const platform::Folders& folders,
                   const platform::CivilDate& date);

    enum class PrintSize { Full, Small };
    // Prints the seven days: the title, then each day's weekday and date in bold, its page
    // line by line (no line wrapped) and a rule under it. Pages continue as the text runs
    // on. Does not end the document.
    static void print(const Days& days, PrintSize size, PrintSurface& surface);
};

} // namespace planner
