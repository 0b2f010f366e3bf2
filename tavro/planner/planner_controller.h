#pragma once

// The planner of the main window: the day's page in Text1, stored in its day file on every
// change, and the month calendar that chooses the day.

#include <QObject>
#include <QString>

#include <array>

struct WindowContext;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;

class PlannerController : public QObject {
    Q_OBJECT
public:
    explicit PlannerController(WindowContext& context, QObject* parent = nullptr);

    // Start-up: today's page in Text1 ("Today's Events:" when today has none).
    void loadTodaysPage();
    // Sets the calendar's captions (Yr, Mnth, TextMonth, Label3) to today.
    void SetCalendarMonth();
    // Rebuilds the day buttons for the month in Mnth and the year in Yr.
    void FillMonthGrid();
    // Opens the window with the events of today.
    void showEventsForToday();

    // The planner page in CR LF lines. Setting a text that differs from the page shown
    // stores it before returning.
    QString plannerText() const { return page_; }
    void setPlannerText(const QString& page);

    // Shows the page of the day the calendar's captions name ("Events of the Day:" when it
    // has none), and adds the time slots to an empty page when the settings ask for them.
    void ShowPlannerDay();
    // The day file of the day the calendar's captions name.
    QString DayFilePath() const;
    // Appends the time slots of the settings to the page.
    void InsertTimes();

    // The calendar's commands.
    void showToday();           // Command1 "&Today"
    void clickDay(int index);   // DAYs(index)
    void clickMonth(int index); // Command3(index): month index + 1
    void advanceMonth();        // Command4
    void backMonth();           // Command5
    void advanceYear();         // Command6
    void backYear();            // Command7
    // Something dragged from the control of this name dropped on DAYs(index): the entry list
    // (or the view handle while the list is shown) shows that day and offers the quick entries.
    void dropOnDay(int index, const QString& sourceName);

private:
    void text1Changed();
    void storePage();
    int shownYear() const;
    int shownMonth() const;
    // After a month or year move: keep the day where the month allows, focus it, show it.
    void showKeptDay();
    void focusDay(int day);

    WindowContext& context_;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* TextMonth = nullptr;
    QLabel* Yr = nullptr;
    QLabel* Mnth = nullptr;
    std::array<QAbstractButton*, 42> DAYs{};

    QString page_;      // the page, CR LF lines
    QString shownText_; // Text1's text as last seen (the widget's own LF lines)
    bool assigning_ = false;
};
