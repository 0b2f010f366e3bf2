#pragma once

// The entry dialog `AddForm`: adds an entry to the current book or changes the selected one.
// It is modeless; a successful save or "&Cancel" closes (and deletes) it.

#include "books/entries/entry.h"
#include "books/entries/letter_file.h"

#include <QWidget>

#include <optional>

struct AppState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ProfileStore;
}

class EntryDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString addCaption = QStringLiteral("Add Entry");
    static inline const QString editCaption = QStringLiteral("Edit Entry");

    // Loads the dialog with empty fields or, when state.EditEntryMode is 1, with the fields of
    // `editTarget`; either way EditEntryMode is 0 afterwards.
    EntryDialog(AppState& state, platform::ProfileStore& store, const books::EntryRef& editTarget,
                QWidget* parent = nullptr);

    // The fields as typed; a company-only entry when "Just A Company" is checked.
    books::Entry entry() const;
    void setEntry(const books::Entry& entry);

    // The entry the fields were loaded from; none when the dialog opened to add one. Saving a
    // change replaces this entry and no other.
    const std::optional<books::EntryRef>& loadedEntry() const { return loaded_; }

    // "&Add Entry" / "&Keep Changes": checks the fields, asks before replacing an entry of the
    // same name, saves, and closes. On a refusal or a failed write the dialog stays open.
    void save();
    // "&Cancel": closes without saving.
    void cancel();

signals:
    // An entry was saved and its letter file made current: the list is to show it.
    void saved();

private:
    void setCompanyOnly(bool companyOnly);
    bool refuse(const QString& text, const QString& title);

    AppState& state_;
    platform::ProfileStore& store_;
    std::optional<books::EntryRef> loaded_;

    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;  // Title
    QLineEdit* Text2 = nullptr;  // First
    QLineEdit* Text3 = nullptr;  // Last
    QLineEdit* Text4 = nullptr;  // OS
    QLineEdit* Text5 = nullptr;  // Company
    QLineEdit* Text6 = nullptr;  // Street
    QLineEdit* Text7 = nullptr;  // Street2
    QLineEdit* Text8 = nullptr;  // Country
    QLineEdit* Text9 = nullptr;  // Phone
    QLineEdit* Text10 = nullptr; // Fax
    QLineEdit* Text11 = nullptr; // Note
    QLineEdit* Text12 = nullptr; // PSal
    QLineEdit* Text14 = nullptr; // Work
    QComboBox* Combo1 = nullptr; // Class
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
