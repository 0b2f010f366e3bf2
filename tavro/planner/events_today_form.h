#pragma once

// Form8, "Events for Today:": lists today's Jubilora events and puts reminder lines for them
// and for the events of the next three days in front of today's planner page. The lines go
// into today's day file also when the planner shows another day; a line the page holds
// already is not added again, so opening the window twice a day adds nothing.

#include "planner/print_surface.h"
#include "platform/civil_date.h"
#include "platform/folders.h"

#include <QWidget>

#include <functional>

class QListWidget;

namespace platform {
class ProfileStore;
}

namespace planner {

// The planner page on the screen, as the planner view offers it. When it shows today the
// reminder lines go into it (and so into today's day file through the planner's own writer);
// otherwise they are written into today's day file directly.
struct ShownPage {
    std::function<platform::CivilDate()> date;
    std::function<QString()> text;               // CR LF lines
    std::function<void(const QString&)> setText; // stores the page before it returns
};

class EventsTodayForm : public QWidget {
    Q_OBJECT
public:
    // Loads: reads events.dat for today (the program clock's), fills the list and writes the
    // reminder lines. A file that cannot be read, or a page that cannot be stored, is said in
    // one message box.
    EventsTodayForm(platform::ProfileStore& store, platform::Folders folders, ShownPage shown,
                    QWidget* parent = nullptr);

    void setPrinter(PrintSurfaceFactory printer) { printer_ = std::move(printer); }
    // The list's lines.
    QStringList lines() const;
    void printEvents(); // Command3 "&Print"

    // The events-of-the-day printout of these lines for `today`; does not end the document.
    static void print(const QStringList& lines, const platform::CivilDate& today,
                      PrintSurface& surface);

signals:
    // "&Jubilora": the editor should show.
    void jubiloraRequested();

private:
    void load();

    platform::ProfileStore& store_;
    platform::Folders folders_;
    ShownPage shown_;
    PrintSurfaceFactory printer_;
    QListWidget* List1 = nullptr;
};

} // namespace planner
