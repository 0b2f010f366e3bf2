/*
 * Lets the user fill in a new address-book entry or change an existing one, and writes it to the
 * letter file. The constructor builds the fields and, when state_.EditEntryMode is 1, loads the
 * given entry and remembers it in loaded_. entry and setEntry are the two directions between the
 * fields and an Entry. save checks that Entry, works out which stored records it replaces, asks
 * before it overwrites another one, and closes the dialog only after the write succeeded; on any
 * refusal the dialog stays open with the text as typed.
 */
#include "books/entries/entry_dialog.h"

#include "core/app_state.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using books::Entry;
using books::EntryKind;
using books::EntryRef;

namespace {

const char* const classSuggestions[] = {
    "Business", "Company",  "Personal", "Colleague", "Friend", "Relative", "Associate", "Important",
    "Patron",   "Customer", "Employer", "Employee",  "PhD",    "MD",       "C.P.A.",    "Doctor"};

// The dialog's words for a field, for messages about it.
QString fieldCaption(const QString& key) {
    // OS and Title both have "Title" on the dialog, so the caption of the first carries its hint
    // to tell them apart in a message. The three address lines share one caption because they
    // share one label.
    static const std::pair<const char*, const char*> captions[] = {
        {"Title", "Title (ie. Mr.)"},
        {"First", "First Name"},
        {"Last", "Last Name"},
        {"OS", "Title"},
        {"Company", "Company name"},
        {"Street", "Address Information"},
        {"Street2", "Address Information"},
        {"Country", "Address Information"},
        {"Phone", "Telephone Number"},
        {"Work", "Work/Pager Number"},
        {"Fax", "Fax Number"},
        {"Note", "Memo"},
        {"PSal", "Salutation"},
        {"Class", "Class"}};
    for (const auto& [field, caption] : captions) {
        if (key == QLatin1String(field))
            return QString::fromLatin1(caption);
    }
    // A key without a caption is shown as it is, so the message still names the field.
    return key;
}

// A name as a message shows it: on one line.
QString oneLine(QString text) {
    // Each break becomes one blank, so a CR LF pair gives two.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// Made without a parent; the dialog takes ownership when the grid layout adds the field.
QLineEdit* lineEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QLabel* label(const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

EntryDialog::EntryDialog(AppState& state, platform::ProfileStore& store, const EntryRef& editTarget,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), store_(store) {
    setObjectName(QStringLiteral("AddForm"));
    setWindowTitle(addCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    Check1 = new QCheckBox(QStringLiteral("Just A Company; No Name Needed"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Text1 = lineEdit("Text1");
    Text2 = lineEdit("Text2");
    Text3 = lineEdit("Text3");
    Text4 = lineEdit("Text4");
    Text5 = lineEdit("Text5");
    Text6 = lineEdit("Text6");
    Text7 = lineEdit("Text7");
    Text8 = lineEdit("Text8");
    Text9 = lineEdit("Text9");
    Text10 = lineEdit("Text10");
    Text11 = lineEdit("Text11");
    Text12 = lineEdit("Text12");
    Text14 = lineEdit("Text14");
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A class typed by hand belongs to this entry alone; Enter does not add it to the suggestions.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label2 = label(QStringLiteral("Title: (ie. Mr.)"), "Label2");
    Label3 = label(QStringLiteral("First Name (+ Middle Initial):"), "Label3");
    Label4 = label(QStringLiteral("Last Name:"), "Label4");
    Label5 = label(QStringLiteral("Title:"), "Label5");
    Command1 = new QPushButton(QStringLiteral("&Add Entry"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"));
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    // Each label names its field to a screen reader.
    const auto field = [&](int row, int column, QLabel* caption, QWidget* edit, int span = 1) {
        caption->setBuddy(edit);
        grid->addWidget(caption, 2 * row, column, 1, span);
        grid->addWidget(edit, 2 * row + 1, column, 1, span);
    };
    const auto buddy = [](QLabel* caption, QWidget* edit) {
        caption->setBuddy(edit);
        return caption;
    };
    // Grid row 1 is also where the salutation field lands, in column 2, so the check box may span
    // only the first two columns.
    grid->addWidget(Check1, 1, 0, 1, 2);
    field(0, 2, label(QStringLiteral("Salutation:")), Text12);
    field(1, 0, Label2, Text1);
    field(1, 1, Label3, Text2);
    field(1, 2, Label4, Text3);
    field(2, 0, Label5, Text4);
    field(2, 1, label(QStringLiteral("Company name:")), Text5, 2);
    field(3, 0,
          label(QStringLiteral("Address Information, Postal Code, Attn:, Country, Appt. #, etc.:")),
          Text6, 3);
    // The address's second and third lines share the first one's label.
    Text7->setAccessibleName(QStringLiteral("Address Information, second line"));
    Text8->setAccessibleName(QStringLiteral("Address Information, third line"));
    grid->addWidget(Text7, 8, 0, 1, 3);
    grid->addWidget(Text8, 9, 0, 1, 3);
    const int numbers = 10;
    grid->addWidget(buddy(label(QStringLiteral("Telephone Number:")), Text9), numbers, 0);
    grid->addWidget(Text9, numbers + 1, 0);
    grid->addWidget(buddy(label(QStringLiteral("Fax Number:")), Text10), numbers, 1);
    grid->addWidget(Text10, numbers + 1, 1);
    grid->addWidget(buddy(label(QStringLiteral("Work/Pager Number (Use, for Pauses):")), Text14),
                    numbers + 2, 0, 1, 2);
    grid->addWidget(Text14, numbers + 3, 0, 1, 2);
    grid->addWidget(buddy(label(QStringLiteral("Class (i.e. Business; Personal; etc.):")), Combo1),
                    numbers + 4, 0, 1, 2);
    grid->addWidget(Combo1, numbers + 5, 0, 1, 2);
    grid->addWidget(buddy(label(QStringLiteral("Memo:")), Text11), numbers + 6, 0, 1, 3);
    grid->addWidget(Text11, numbers + 7, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, numbers + 8, 0, 1, 3);

    // clicked fires for the user's action only. A setChecked from code does not emit it, so
    // setEntry has to call setCompanyOnly itself.
    connect(Check1, &QCheckBox::clicked, this, &EntryDialog::setCompanyOnly);
    connect(Command1, &QPushButton::clicked, this, &EntryDialog::save);
    connect(Command2, &QPushButton::clicked, this, &EntryDialog::cancel);

    // Loading: centred, the class suggestions, empty fields, then the entry to change.
    adjustSize();
    // Half of the free space goes on each side: a dialog 700 wide on a screen area 1920 wide
    // starts 610 from its left edge. The size must be settled by adjustSize before this.
    if (const QScreen* screen = parent ? parent->screen() : this->screen()) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    for (const char* suggestion : classSuggestions)
        Combo1->addItem(QString::fromLatin1(suggestion));
    // Also empties the class: adding the first suggestion to an empty combo box selects it, and
    // "Business" would otherwise stand in each new entry.
    setEntry(Entry{});
    if (state_.EditEntryMode == 1) {
        Command1->setText(QStringLiteral("&Keep Changes"));
        loaded_ = editTarget;
        setEntry(books::readEntry(store_, editTarget));
    }
    // The mode counts for one dialog. It is reset once read, so the next dialog opens for a new
    // entry unless the mode is set again.
    state_.EditEntryMode = 0;
}

// Takes the text of hidden fields too, so the kind has to travel with it: displayName,
// letterPosition and the line break check look at the kind to know which fields count.
Entry EntryDialog::entry() const {
    Entry e;
    e.kind = Check1->isChecked() ? EntryKind::CompanyOnly : EntryKind::Person;
    e.Title = Text1->text();
    e.First = Text2->text();
    e.Last = Text3->text();
    e.OS = Text4->text();
    e.Company = Text5->text();
    e.Street = Text6->text();
    e.Street2 = Text7->text();
    e.Country = Text8->text();
    e.Phone = Text9->text();
    e.Fax = Text10->text();
    e.Note = Text11->text();
    e.PSal = Text12->text();
    e.Work = Text14->text();
    // The text in the edit line, whether picked from the list or typed.
    e.Class = Combo1->currentText();
    return e;
}

// The counterpart of entry: a field added to one must be added to the other, or a loaded entry
// would lose it when saved. The numbers do not follow the order of the fields; Text14 is the work
// number.
void EntryDialog::setEntry(const Entry& e) {
    Text1->setText(e.Title);
    Text2->setText(e.First);
    Text3->setText(e.Last);
    Text4->setText(e.OS);
    Text5->setText(e.Company);
    Text6->setText(e.Street);
    Text7->setText(e.Street2);
    Text8->setText(e.Country);
    Text9->setText(e.Phone);
    Text10->setText(e.Fax);
    Text11->setText(e.Note);
    Text12->setText(e.PSal);
    Text14->setText(e.Work);
    // Sets the text without looking for it in the list, so a class outside the suggestions is
    // kept.
    Combo1->setEditText(e.Class);
    const bool companyOnly = e.kind == EntryKind::CompanyOnly;
    Check1->setChecked(companyOnly);
    setCompanyOnly(companyOnly);
}

void EntryDialog::setCompanyOnly(bool companyOnly) {
    // Hidden fields keep their text; a company-only entry does not store them.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4, Label2, Label3,
                                                      Label4, Label5})
        w->setVisible(!companyOnly);
}

// Shows why the entry is not accepted. The false it returns is not used by save, which returns by
// itself after each call.
bool EntryDialog::refuse(const QString& text, const QString& title) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Exclamation, title, this);
    return false;
}

// The order matters: required fields first, since the name is built from them, then the name and
// the line breaks, then the question about an existing entry, and only then the write. Each early
// return leaves the letter files untouched.
void EntryDialog::save() {
    const Entry e = entry();
    if (e.kind == EntryKind::Person && (e.First.isEmpty() || e.Last.isEmpty())) {
        refuse(QStringLiteral("A First Name and a Last Name must be filled in."),
               QStringLiteral("First Name and Last Name Required:"));
        return;
    }
    // Only the company is required here, as it alone makes the name; text left in the hidden name
    // fields is not looked at.
    if (e.kind == EntryKind::CompanyOnly && e.Company.isEmpty()) {
        refuse(QStringLiteral("A Company Name must be filled in."), QStringLiteral("Company?"));
        return;
    }
    // The name becomes a section and a key of the letter file; one that would not read back
    // as typed, or a field that would spill onto a second line, is refused before anything
    // is written.
    const QString name = e.displayName();
    if (const QString why = books::nameProblem(name); !why.isEmpty()) {
        refuse(QStringLiteral("This entry cannot be saved under the name \"%1\": %2.\rPlease "
                              "change the name.")
                   .arg(oneLine(name), why),
               QStringLiteral("Name Not Allowed"));
        return;
    }
    if (const QString key = books::fieldWithLineBreak(e); !key.isEmpty()) {
        refuse(QStringLiteral("The field \"%1\" holds a line break. Each field must be a single "
                              "line.")
                   .arg(fieldCaption(key)),
               QStringLiteral("Line Break Not Allowed"));
        return;
    }

    // A change replaces the entry the dialog was loaded with, and no other.
    QList<EntryRef> replaced;
    // Both conditions are needed. The constructor sets addCaption even when it loads an entry, so
    // whoever opens the dialog for a change must also set the title to editCaption; otherwise save
    // adds an entry and leaves the loaded one in place.
    const bool changing = windowTitle() == editCaption && loaded_.has_value();
    if (changing)
        replaced.append(*loaded_);
    // The file follows from the name as it is now, not from the one loaded. Changing "Smith, John"
    // to "Jones, John" moves the target from position 18 to 9, while loaded_ still points to the
    // old record so that it can be replaced.
    const books::LetterFile target =
        books::LetterFile::of(state_.folders.program, e.letterPosition(), state_.CurrentBook);
    const EntryRef existing{target.path, target.indexSection, name};
    // An entry that keeps its name finds itself in the file, and that is no reason to ask. A new
    // name that is already taken does bring up the question.
    if (!(changing && books::sameEntry(*loaded_, existing)) &&
        books::entryExists(store_, existing)) {
        const platform::Answer answer = platform::messageBox(
            QStringLiteral("\"%1\" is already in the %2.\rDo you want to replace that entry "
                           "with this one?")
                .arg(oneLine(name), books::bookName(state_.CurrentBook)),
            platform::Buttons::YesNo, platform::Icon::Question, QStringLiteral("Replace Entry?"),
            this, 1);
        if (answer != platform::Answer::Yes)
            return;
        // After a rename onto a taken name the list holds two records: the loaded one and the one
        // the user agreed to overwrite.
        replaced.append(existing);
    }

    const auto outcome = books::WriteEntry(store_, state_, e, replaced);
    // The dialog stays open here, so the user can try again without retyping.
    if (!outcome.ok()) {
        platform::messageBox(QStringLiteral("The entry could not be saved; the address book is "
                                            "as it was.\r%1")
                                 .arg(outcome.error()),
                             platform::Buttons::Ok, platform::Icon::Critical,
                             QStringLiteral("Entry Not Saved"), this);
        return;
    }
    // Sent before the cleanup warning, because the new record is already written whether or not
    // the old one could be removed; listeners can refresh while the box is still up.
    emit saved();
    if (!outcome->cleanupError.isEmpty()) {
        platform::messageBox(QStringLiteral("The entry was saved, but its old record could not "
                                            "be removed.\r%1")
                                 .arg(outcome->cleanupError),
                             platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("Entry Saved"), this);
    }
    // WA_DeleteOnClose makes this the end of the dialog object, so nothing may rely on it
    // afterwards.
    close();
}

// Writes nothing: the typed text goes with the dialog, and a loaded entry stays as it is in its
// file.
void EntryDialog::cancel() {
    state_.EditEntryMode = 0;
    close();
}
