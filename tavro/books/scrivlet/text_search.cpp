/*
 * Finds typed text in a plain text editor and selects the match. Both search buttons end in
 * search() and differ only in the start position they hand it; search() reads the editor afresh,
 * asks books::findText for a position, then either reports a miss or hides the dialog and moves
 * the selection. Found positions count from 1, with 0 for no match, while text cursors count from
 * 0, so search() converts between them. lastFindEnd_ carries the end of one match to the next
 * search.
 */
#include "books/scrivlet/text_search.h"

#include "core/controls.h"
#include "platform/message_box.h"
#include "platform/vb_strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace books {

int findText(const QString& text, const QString& needle, int start, bool matchCase) {
    if (start < 1)
        return 0;
    // Trimming happens only when case is ignored: " cat" finds "Cat" with matchCase off but needs
    // its leading blank with it on.
    const QString wanted = matchCase ? needle : platform::Trim(needle);
    // An empty needle may sit just past the last character: in "abc" it is found at 4, where any
    // other needle gives 0.
    if (start > text.size() + (wanted.isEmpty() ? 1 : 0))
        return 0;
    if (wanted.isEmpty())
        return start;
    const qsizetype at =
        text.indexOf(wanted, start - 1, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return at < 0 ? 0 : int(at) + 1;
}

} // namespace books

TextSearch::TextSearch(QPlainTextEdit* editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("TextSearch"));
    setWindowTitle(QStringLiteral("Search..."));
    setModal(false);
    auto* grid = new QGridLayout(this);
    Text1 = named<QLineEdit>("Text1");
    Text1->setAccessibleName(QStringLiteral("Search For"));
    Check1 = named<QCheckBox>("Check1", QStringLiteral("&Match Case"));
    Command1 = named<QPushButton>("Command1", QStringLiteral("&Find"));
    Command2 = named<QPushButton>("Command2", QStringLiteral("&Find Next"));
    Command3 = named<QPushButton>("Command3", QStringLiteral("&Cancel"));
    Command1->setDefault(true);
    grid->addWidget(Text1, 0, 0);
    grid->addWidget(Check1, 1, 0);
    grid->addWidget(Command1, 0, 1);
    grid->addWidget(Command2, 1, 1);
    grid->addWidget(Command3, 2, 1);
    connect(Command1, &QPushButton::clicked, this, &TextSearch::find);
    connect(Command2, &QPushButton::clicked, this, &TextSearch::findNext);
    connect(Command3, &QPushButton::clicked, this, &TextSearch::cancel);
}

void TextSearch::setSearchText(const QString& text) {
    Text1->setText(text);
}

void TextSearch::setMatchCase(bool on) {
    Check1->setChecked(on);
}

void TextSearch::find() {
    const int caret = editor_->textCursor().selectionStart();
    search(caret == 0 ? 1 : caret);
}

void TextSearch::findNext() {
    // From the last character of the last match: a match may overlap it by one. Before any
    // match there is no place to start from.
    const int start = lastFindEnd_ - 1;
    search(start == 0 ? 1 : start);
}

void TextSearch::search(int start) {
    const QString text = editor_->toPlainText();
    const QString typed = Text1->text();
    const int position = books::findText(text, typed, start, Check1->isChecked());
    if (position == 0) {
        platform::messageBox(QStringLiteral("Text not found."), platform::Buttons::Ok,
                             platform::Icon::Information, QStringLiteral("Search Complete"), this);
        return;
    }
    hide();
    // As many characters as were typed, blanks and all.
    QTextCursor cursor = editor_->textCursor();
    // Blanks that findText trimmed still count here, so the end can pass the text: "c " in "abc"
    // is found at 3 and would end at 4, cut to 3.
    const int end = std::min<int>(position - 1 + int(typed.size()), int(text.size()));
    cursor.setPosition(position - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    // Typed "aa" in "aaa" matches at 1 and stores 3, so findNext starts at 2 and finds the
    // overlapping match.
    lastFindEnd_ = position + int(typed.size());
}

void TextSearch::cancel() {
    lastFindEnd_ = 0;
    hide();
    emit unloaded();
    // The deletion waits for the event loop, because this can run inside a click signal of the
    // dialog's own button.
    deleteLater();
}

void TextSearch::reject() {
    cancel();
}
