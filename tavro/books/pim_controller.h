#pragma once

// The P.I.M. view of the main window: the entry list, the rolodex, the book buttons, the entry
// detail, and the commands that add, change and delete entries.

#include "books/add_form.h"
#include "books/letter_file.h"

#include <QObject>
#include <QPointer>

struct WindowContext;
class QLabel;
class QListWidget;

class PimController : public QObject {
    Q_OBJECT
public:
    explicit PimController(WindowContext& context, QObject* parent = nullptr);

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

    // The entry dialog while it is open.
    AddForm* addForm() const { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCommands();
    void showForm(const QString& caption);

    WindowContext& context_;
    QListWidget* List1 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QList<QObject*> rolodex_;
    QPointer<AddForm> form_;
    books::EntryRef editTarget_;
};
