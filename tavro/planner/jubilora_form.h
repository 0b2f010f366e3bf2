#pragma once

// Form7, "Jubilora ": the editor of the yearly events. Month and day are chosen with two
// scroll bars, the description typed; "&Add" stores it, "&Remove" removes the selected event
// after asking, "&Show" asks for the events-for-today window. The list is read from the file
// at every opening; each change is written at once.

#include "planner/jubilora_events.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace platform {
struct Folders;
class ProfileStore;
} // namespace platform

namespace planner {

class JubiloraForm : public QWidget {
    Q_OBJECT
public:
    // Reads the events; a file that cannot be read is said once, and the list shows nothing.
    JubiloraForm(platform::ProfileStore& store, const platform::Folders& folders,
                 QWidget* parent = nullptr);

    // The date being edited.
    int month() const;
    int day() const;
    void setDate(int month, int day);
    // The list's lines in their order.
    QStringList lines() const;

    void addEvent();    // Command1 "&Add"
    void removeEvent(); // Command2 "&Remove"

signals:
    // "&Show": the events-for-today window should show.
    void showEventsRequested();

private:
    void monthChanged(int month);
    void dayChanged(int day);
    void addLine(const EventsFile::Event& event);

    EventsFile events_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
};

} // namespace planner
