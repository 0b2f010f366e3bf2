/*
 * Shows a list of matching names and, below it, the text of the entry picked. showMatches keeps
 * the book together with the names; showDetail later turns a row into a name, the name's first
 * character into a letter file of that kept book, and the entry in that file into text through
 * entryDetail. The detail therefore follows the book last passed to showMatches, whichever book is
 * open elsewhere by then.
 */
#include "books/entries/associates_form.h"

#include "books/entries/entry.h"
#include "books/entries/entry_detail.h"
#include "books/entries/letter_file.h"
#include "core/controls.h"
#include "platform/vb_strings.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

AssociatesForm::AssociatesForm(platform::ProfileStore& store, QString programFolder,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), folder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("Other"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    List1 = named<QListWidget>("List1");
    Label1 = named<QLabel>("Label1");
    Label1->setTextFormat(Qt::PlainText); // a name is never markup
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label1->setWordWrap(true);
    Label1->setMinimumHeight(8 * Label1->fontMetrics().lineSpacing());
    Command1 = named<QPushButton>("Command1", QStringLiteral("&Close"));
    layout->addWidget(List1, 1);
    layout->addWidget(Label1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // A click on the row that is already current changes no row, so itemClicked is what reads that
    // entry again; the arrow keys come in through currentRowChanged.
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showDetail(List1->row(item)); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showDetail(row);
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    resize(360, 380);
}

void AssociatesForm::showMatches(int book, const QStringList& names) {
    book_ = book;
    Label1->clear();
    List1->clear();
    List1->addItems(names);
}

QStringList AssociatesForm::matches() const {
    QStringList names;
    for (int i = 0; i < List1->count(); ++i)
        names.append(List1->item(i)->text());
    return names;
}

void AssociatesForm::showDetail(int row) {
    Label1->clear();
    if (row < 0 || row >= List1->count())
        return;
    // Trimmed before the letter is taken: a leading blank would file the name at position 26
    // instead of under its letter.
    const QString name = platform::Trim(List1->item(row)->text());
    const books::LetterFile file =
        books::LetterFile::of(folder_, books::letterPosition(name), book_);
    Label1->setText(books::entryDetail(store_, file.path, name)
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString AssociatesForm::detail() const {
    return Label1->text();
}
