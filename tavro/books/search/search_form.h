#pragma once

// The search window "Search P.I.M. Database" (Form4): a text, the fields to search in, one or
// both books; "&Search" lists one line per matching field, "&Print List" prints the list. It is
// modeless. It searches through a letter-file cursor of its own, so the book and letter file
// the main window shows stay as they are, and nothing is put back when it closes.
//
// Closing it by any means stops a running search at its next yield point; the window itself
// stays (it is hidden, and the next showing starts it afresh), so no search runs on in a window
// that is gone.

#include "books/search/address_search.h"
#include "platform/civil_date.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

struct AppState;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

class SearchForm : public QWidget {
    Q_OBJECT
public:
    static inline const QString caption = QStringLiteral("Search P.I.M. Database");

    SearchForm(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);
    ~SearchForm() override;

    // Shows the window; after it was closed (or at the first showing) it starts afresh: an
    // empty list and text, every field checked, one book.
    void showWindow();

    // "&Search": searches the current book, or with "&Both Books" the Yellow Pages and then
    // the White Pages, and appends the lines found. Refused while another walk runs.
    void search();
    // "&Clear List".
    void clearList();
    // "&Print List": the list on the printer.
    void printList();

    // True while a search of this window runs (a yield point of it is under way).
    bool searching() const { return searching_; }
    // The result list's lines, in order.
    QStringList resultLines() const;

    // The printer "&Print List" prints on (the program's one printer).
    void setPrinter(std::function<std::shared_ptr<platform::Printer>()> printer) {
        printer_ = std::move(printer);
    }
    // A yield point of a running search; the message loop by default.
    void setYield(std::function<void()> yield, int intervalMs = 10) {
        yield_ = std::move(yield);
        yieldInterval_ = intervalMs;
    }
    // The date the printed list carries; the program's clock by default.
    void setToday(std::function<platform::CivilDate()> today) { today_ = std::move(today); }

signals:
    // The window was closed: the main window lists its letter file afresh.
    void closed();
    // A text for the main window's status line.
    void statusChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void reset();
    void setAllFields(bool checked);
    void setLight(const QColor& colour);
    books::SearchFieldSet checkedFields() const;

    AppState& state_;
    platform::ProfileStore& store_;
    std::function<std::shared_ptr<platform::Printer>()> printer_;
    std::function<void()> yield_;
    std::function<platform::CivilDate()> today_;
    int yieldInterval_ = 10;
    bool loaded_ = false;
    bool searching_ = false;
    bool stopRequested_ = false;
    bool helpMode_ = false;

    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* Check11 = nullptr;
    std::array<QCheckBox*, books::SearchFieldCount> fieldBoxes_{};
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QToolButton* ToolButton1 = nullptr;
};
