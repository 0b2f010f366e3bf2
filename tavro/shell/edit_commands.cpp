/*
 * Carries out Cut, Copy and Paste on a text control. The three menu functions hand the window's
 * focused widget to runEditCommand, which finds out its Qt class and passes it to one template for
 * the actual work.
 */
#include "shell/edit_commands.h"

#include "core/text_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

template <typename T> bool apply(T* edit, EditCommand command, bool readOnly) {
    switch (command) {
    case EditCommand::Copy:
        edit->copy();
        break;
    case EditCommand::Cut:
        // Cut on read-only text becomes a copy, so the clipboard still gets the selection.
        if (readOnly)
            edit->copy();
        else
            edit->cut();
        break;
    case EditCommand::Paste:
        // An empty clipboard pastes nothing (a text control would crash on it).
        if (!readOnly && clipboardOffersText())
            edit->paste();
        break;
    }
    // True means that the control takes text, even if nothing was pasted.
    return true;
}

} // namespace

bool runEditCommand(QWidget* control, EditCommand command) {
    if (!control)
        return false;
    // A null line edit fails each cast below, so a plain combo box ends in false.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        control = combo->lineEdit(); // an editable combo box's text; none for a plain one
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return apply(line, command, line->isReadOnly());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return apply(plain, command, plain->isReadOnly());
    if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setAcceptRichText(false); // the clipboard's text, never its formatting
        return apply(rich, command, rich->isReadOnly());
    }
    return false;
}

bool EditCut(QWidget* window) {
    // focusWidget() may be null; runEditCommand answers that with false.
    return window && runEditCommand(window->focusWidget(), EditCommand::Cut);
}
bool EditCopy(QWidget* window) {
    return window && runEditCommand(window->focusWidget(), EditCommand::Copy);
}
bool EditPaste(QWidget* window) {
    return window && runEditCommand(window->focusWidget(), EditCommand::Paste);
}
