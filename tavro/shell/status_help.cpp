/*
 * Finds the help text of a highlighted menu item or of the control under the pointer and hands it
 * to a sink supplied by the caller. Menu highlights arrive as hovered signals and are looked up in
 * the menu table; pointer events arrive through an event filter and are looked up by object name
 * in the table of hints here. Two buttons are decided before that table, since their text depends
 * on what the panel shows. Both paths call the sink only when there is a text, so an item or
 * control without one leaves the status line alone.
 */
#include "shell/status_help.h"

#include "shell/menu_table.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <array>

QString menuHelpText(MenuItem item) {
    return QString::fromLatin1(menuItemRow(item).statusText);
}

MenuHelp::MenuHelp(QMenuBar* bar, const MenuTree& menus, StatusSink setStatus, QObject* parent)
    : QObject(parent), setStatus_(std::move(setStatus)) {
    // The bar's own commands (Dialer, Calculator, Task List) are highlighted in the bar.
    connect(bar, &QMenuBar::hovered, this, &MenuHelp::ShowMenuHelp);
    // Only the menus the tree holds at this moment are connected; one added later would need its
    // own connection.
    for (QMenu* menu : menus.menus())
        connect(menu, &QMenu::hovered, this, &MenuHelp::ShowMenuHelp);
}

void MenuHelp::ShowMenuHelp(const QAction* item) {
    // Another action (the window manager's, a view's own) has no text of ours.
    const std::optional<MenuItem> known = menuItemOf(item);
    if (!known)
        return;
    const QString text = menuHelpText(*known);
    // An empty text would blank the line, so it is held back and the previous text stays.
    if (!text.isEmpty())
        setStatus_(text);
}

namespace {

// One row of the hint table. A row with a size covers only numbered members: DAYs with 42 matches
// DAYs_0 to DAYs_41 but not plain DAYs. A row with size 0 is compared as a whole name, which is
// how Picture1_0, Picture1_1 and Picture1_2 can have different texts although they look like
// members of one array.
struct Hint {
    const char* name;
    int arraySize; // members name_0 .. name_(n-1); 0 for a single control
    const char* text;
};

// clang-format off
constexpr std::array hints = {
    Hint{"Label5", 0, "Tavelin"},
    Hint{"Label8", 0, "Clock"},
    Hint{"Picture1_0", 0, "Activates the Daily Planner"},
    Hint{"Label9", 0, "Activates the Daily Planner"},
    Hint{"Picture1_1", 0, "Activates the Personal Information Manager."},
    Hint{"Label14", 0, "Activates the Personal Information Manager."},
    Hint{"Picture1_2", 0, "Activates the Telephone/Voice Mail Dialer."},
    Hint{"Label13", 0, "Activates the Telephone/Voice Mail Dialer."},
    Hint{"Picture5", 0, "Calendar Picture Displayed at 161 X 29 Pixels."},
    Hint{"Image2", 0, "Use this for deletion of items."},
    Hint{"Image4", 0, "Use this as a handle for the Planner or P.I.M."},
    Hint{"Image7", 0, "Use this as a handle for the entire document."},
    Hint{"Image8", 0, "Click This Printer Icon to Cancel Print Job."},
    Hint{"ToolButton1", 0, "Click for context sensitive help."},
    Hint{"Command1", 0, "Brings the planner and the calendar to the current date."},
    Hint{"Command3", 12, "Click a Month button to change the currently displayed month."},
    Hint{"DAYs", 42, "Click a day of the calendar ahead of the current date to schedule."},
    Hint{"Command4", 0, "Advances the months forward."},
    Hint{"Command5", 0, "Moves the months backwards."},
    Hint{"Command6", 0, "Advances the years forward."},
    Hint{"Command7", 0, "Moves the years backwards."},
    Hint{"TButton2", 0, "Ends the Tavelin session."},
    Hint{"TButton3", 0, "Activates the Voice/Mail Dialer."},
    Hint{"TButton4", 0, "Saves the current Scrivlet document as text."},
    Hint{"TButton5", 0, "Allows viewing and editing of most text files."},
    Hint{"TButton6", 0, "Prints the current Scrivlet Document."},
    Hint{"TButton7", 0, "Adds an entry to the P.I.M."},
    Hint{"TButton8", 0, "Edits the selected entry."},
    Hint{"TButton9", 0, "Deletes the selected entry."},
    Hint{"TButton10", 0, "Prints a report of all entries."},
    Hint{"TButton11", 0, "Creates a new Scrivlet document."},
    Hint{"TButton12", 0, "Calls the selected entry's phone number."},
    Hint{"TButton13", 0, "Prints the report information for the selected entry."},
    Hint{"TButton14", 0, "Creates an envelope."},
    Hint{"TButton15", 0, "About"},
    Hint{"TButton17", 0, "Changes the font and point size for Scrivlet."},
    Hint{"TButton18", 0, "Creates a business letter address in Scrivlet."},
    Hint{"TButton19", 0, "Adds the entry's full data to Scrivlet."},
    Hint{"TButton20", 0, "Runs P.I.M. Setup."},
    Hint{"TButton21", 0, "Calculator"},
    Hint{"TButton22", 0, "Runs Control Panel."},
    Hint{"TButton23", 0, "Runs File Manager."},
    Hint{"TButton24", 0, "Faxes the selected entry using Delrina's WinFax Pro 4.0"},
    Hint{"TButton25", 0, "Displays the Alarm View/Set screen."},
    Hint{"TButton26", 0, "Accesses the Yellow Pages."},
    Hint{"TButton27", 0, "Accesses the White Pages."},
    Hint{"TButton28", 0, "Displays the Personal Task List."},
    Hint{"TButton29", 0, "Shows the Week at a Glance Schedule."},
    Hint{"TButton31", 0, "Shows the Run... dialog."},
    Hint{"TButton32", 0, "Calls the selected entry's work/pager number."},
    Hint{"TButton33", 0, "Shows the Jubilora (tm)."},
    Hint{"TButton35", 0, "Returns Scrivlet to its normal size."},
    Hint{"TButton36", 0, "Activates the Planner"},
    Hint{"TButton37", 0, "Activates the P.I.M."},
    Hint{"TButton38", 0, "Setup Preferences..."},
    Hint{"TButton39", 0, "Searches Scrivlet's Document for Text."},
};
// clang-format on

// The member index of `name` in the array `base` ("DAYs_3" -> 3), or -1.
int memberIndex(QStringView name, QLatin1StringView base, int size) {
    // At least one character has to follow the underscore, so "DAYs_" is no member. The size test
    // comes before the index, which would otherwise read past the end of a name equal to the base.
    if (!name.startsWith(base) || name.size() <= base.size() + 1 || name[base.size()] != u'_')
        return -1;
    bool ok = false;
    const int index = name.mid(base.size() + 1).toInt(&ok);
    // Turning the number back into text and comparing admits just one spelling per member:
    // "DAYs_07" parses as 7 but prints as "7", so it is refused. The range check makes size - 1
    // the last member.
    return ok && index >= 0 && index < size && QString::number(index) == name.mid(base.size() + 1)
               ? index
               : -1;
}

} // namespace

// Decides the two view-dependent buttons first, then scans the table in order and takes the first
// row that matches. The name must match in case and in full, apart from the number of an array
// member.
std::optional<QString> controlHint(QStringView name, ShownList shown) {
    // The print and font buttons speak of what the panel shows.
    if (name == u"TButton1" || name == u"TButton16") {
        const bool print = name == u"TButton1";
        switch (shown) {
        case ShownList::PlannerText:
            return print ? QStringLiteral("Prints The Calendar of Events.")
                         : QStringLiteral("Changes the font and point size for the planner.");
        case ShownList::EntryList:
            return print ? QStringLiteral("Prints Phone/Fax Listing.")
                         : QStringLiteral("Changes the font and point size for the phonebook "
                                          "list.");
        // Returning here ends the search: with neither list shown these two buttons have no hint
        // at all.
        case ShownList::Neither:
            return std::nullopt;
        }
    }
    for (const Hint& h : hints) {
        const bool match = h.arraySize == 0
                               ? name == QLatin1StringView(h.name)
                               : memberIndex(name, QLatin1StringView(h.name), h.arraySize) >= 0;
        if (match)
            return QString::fromLatin1(h.text);
    }
    return std::nullopt;
}

// The `shown` function is kept and called at each pointer event, not once here, so a hint follows
// the panel's current content. It must stay callable as long as controls are watched.
HintTracker::HintTracker(StatusSink setStatus, std::function<ShownList()> shown, QObject* parent)
    : QObject(parent), setStatus_(std::move(setStatus)), shown_(std::move(shown)) {}

void HintTracker::attach(QWidget* window) {
    // findChildren searches all levels below the window but does not return the window itself.
    // Controls created or named afterwards are not found and have to be passed to watch().
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        const QString name = w->objectName();
        // Asking with Neither alone would miss TButton1 and TButton16, which have a hint only
        // while a list is shown. They must be watched from the start, because the panel may change
        // later.
        if (!name.isEmpty() &&
            (controlHint(name, ShownList::PlannerText) || controlHint(name, ShownList::Neither)))
            watch(w);
    }
}

void HintTracker::watch(QWidget* control) {
    // Without mouse tracking Qt sends a widget move events only while a mouse button is held down.
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
    // Enter gives the hint as soon as the pointer arrives. MouseMove brings it back after
    // something else has written to the status line while the pointer stayed on the control.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (const auto hint = controlHint(watched->objectName(), shown_()))
            setStatus_(*hint);
    }
    // False passes the event on to the control; returning true would swallow it and break the
    // control's own hover and mouse handling.
    return false;
}
