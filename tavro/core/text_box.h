#pragma once

// The program's multi-line text box (the planner page, the editor): a plain text edit that
// pastes only what it can take. A clipboard that nobody owns any more (a fresh login, or the
// program that copied has quit) hands out data with no format at all, and Qt's text control
// reads the first format of that empty list when it pastes: the program would crash. Every way
// text comes in (Ctrl+V, Shift+Insert, the Edit menu, the middle button, a drop) passes through
// the two calls below.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

// True when `source` holds text a text box can insert.
inline bool offersText(const QMimeData* source) {
    return source && !source->formats().isEmpty() && source->hasText();
}

// True when the clipboard holds text to paste.
inline bool clipboardOffersText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && offersText(clipboard->mimeData());
}

class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return offersText(source) && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (offersText(source))
            QPlainTextEdit::insertFromMimeData(source);
    }
};
