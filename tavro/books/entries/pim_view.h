#pragma once

// The P.I.M. view: the address book with its entry list, the virtual rolodex, the book buttons,
// the entry detail and the commands that add, change and delete entries. It builds its own
// controls but its tool buttons, which the window makes with the others and hands over to be
// placed and connected (placeTools).

#include "books/entries/associates_form.h"
#include "books/entries/entry_dialog.h"
#include "books/entries/letter_file.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

struct AppState;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class ProfileStore;
}

class PimView : public QWidget {
    Q_OBJECT
public:
    PimView(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);

    // A click on the rolodex button of a letter position (0 = A ... 25 = Z, 26 = the rest):
    // lists that letter of the current book.
    void clickRolodexLetter(int position);
    // The book buttons: the same letter of the Yellow Pages (1) or the White Pages (2).
    void clickBook(int book);
    // A click on the entry list: the selected entry's fields in the entry detail.
    void showEntryDetail();

    // Appends the display names of the current letter file to the list (which keeps them
    // sorted) and rewrites the file's entry count.
    void LoadEntryList();
    // Empties the list and the entry detail, then lists the current letter file again.
    void refillList();

    // The selected entry's display name; empty when none is selected.
    QString selectedEntry() const;

    // The tool buttons "Add Entry", "Edit Entry" and "Delete Entry".
    void addEntry();
    void editEntry();
    void deleteEntry();

    // Places the address-book tool buttons in the view's tool bar, in the order given, and
    // connects (and enables) the ones whose commands the view has: TButton7, TButton8,
    // TButton9, TButton26, TButton27, TButton12, TButton32. Others stay as they are.
    void placeTools(const QList<QToolButton*>& tools);

    // The entry dialog while it is open.
    EntryDialog* addForm() const { return form_; }

    // The entry list, which the window lets the user drag onto other controls.
    QListWidget* entryList() const { return List1; }

    // The view's controls in the order Tab reaches them: the tool bar, "Company", the rolodex
    // letters, the entry list, the entry detail.
    QList<QWidget*> readingOrder() const;

    // The "Company" button: lists the others of the current book at the selected entry's
    // company in "Other Associates...". Refused while another walk over the books, or an
    // import, runs (the job table, core/job_table.h).
    void findAssociates();
    // The associates window while it is open.
    AssociatesForm* associatesWindow() const { return other_; }

    // A refusal text while the book commands must wait (an import writing into the books), or
    // empty when they may run. The commands of this view ask it first.
    void setCommandGate(std::function<QString()> gate) { gate_ = std::move(gate); }
    // A yield point of the associates search; the message loop by default.
    void setYield(std::function<void()> yield, int intervalMs = 10) {
        yield_ = std::move(yield);
        yieldInterval_ = intervalMs;
    }

    // The book label of the current book shown, the other hidden (the view is shown again
    // after the book may have changed).
    void showBookLabel();
    // The "Company" button; the window hides it while the editor is maximised.
    void setCompanyButtonVisible(bool visible);
    // The entry dial buttons; the dialer disables them while a call is up.
    void setDialButtonsEnabled(bool enabled);

signals:
    // A text for the status line.
    void statusChanged(const QString& text);
    // "Dial Entry Phone No." and "Dial Entry Work/Pager No." were clicked.
    void dialPhoneClicked();
    void dialWorkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showForm(const QString& caption);
    bool refusedByGate();

    AppState& state_;
    platform::ProfileStore& store_;
    QWidget* Picture2 = nullptr; // the address-book tool buttons
    QToolButton* TButton12 = nullptr;
    QToolButton* TButton32 = nullptr;
    bool dialEnabled_ = true;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QPushButton* Command26 = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* Picture4 = nullptr; // the rolodex
    std::array<QPushButton*, books::LetterPositions> Command23{};
    QLabel* Label17 = nullptr;
    QPointer<EntryDialog> form_;
    books::EntryRef editTarget_;
    QPointer<AssociatesForm> other_;
    std::function<QString()> gate_;
    std::function<void()> yield_;
    int yieldInterval_ = 10;
};
