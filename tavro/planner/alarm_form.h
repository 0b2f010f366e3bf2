#pragma once

// The dialog Alarm, "Alarms...": today's alarm times, the time to set (hour and minute scroll
// bars) and the message. "&Add/Change" stores the shown time and message, "&Remove" the chosen
// alarm (the first when none is chosen). The list shows the alarms of the day the dialog was
// opened on; the buttons act on the day of the click.

#include "planner/alarms.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace platform {
class Clock;
}

namespace planner {

class AlarmForm : public QDialog {
    Q_OBJECT
public:
    // Loads: the current time in the scroll bars, today's alarms in the list. `clock` null:
    // the program's clock.
    AlarmForm(platform::ProfileStore& store, platform::Folders folders,
              const platform::Clock* clock = nullptr, QWidget* parent = nullptr);

    QStringList times() const; // the list's lines
    QString timeToSet() const; // "09:05:00"
    QString message() const;
    void setTime(int hour, int minute);
    void setMessage(const QString& message);

    void chooseTime(int row); // a click on List1
    void addOrChange();       // Command2
    void removeAlarm();       // Command1

private:
    void build();
    void load();
    platform::CivilDate today() const;

    AlarmFile file_;
    const platform::Clock* clock_;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;
};

} // namespace planner
