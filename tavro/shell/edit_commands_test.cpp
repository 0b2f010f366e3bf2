/*
 * Checks the Edit menu functions against a real window and the real clipboard. The fixture stacks
 * a single-line box, a multi-line box and a list; each test gives one of them the focus and then
 * calls the command on the window, so the choice of control is tested along with the command.
 */
#include "shell/edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class EditMenu : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QPlainTextEdit* text = new QPlainTextEdit(&window);
    QListWidget* list = new QListWidget(&window);

    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(line);
        column->addWidget(text);
        column->addWidget(list);
        list->addItem(QStringLiteral("Smith, John"));
        list->setCurrentRow(0);
        window.show();
        // A known starting text, so a test can tell whether a command touched the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
    }
    static QString clipboard() { return QApplication::clipboard()->text(); }
};

TEST_F(EditMenu, CutCopyPasteOnTheFocusedTextBox) {
    line->setText(QStringLiteral("Hello World"));
    // Five characters from position 6 of "Hello World" are "World".
    line->setSelection(6, 5);
    // The window's focusWidget() is the child last given the focus, so this call picks the control
    // the commands act on.
    line->setFocus();
    text->setPlainText(QStringLiteral("untouched"));

    EXPECT_TRUE(EditCopy(&window));
    EXPECT_EQ(clipboard(), QStringLiteral("World"));
    EXPECT_EQ(line->text(), QStringLiteral("Hello World"));

    line->setSelection(0, 5);
    EXPECT_TRUE(EditCut(&window));
    EXPECT_EQ(clipboard(), QStringLiteral("Hello"));
    EXPECT_EQ(line->text(), QStringLiteral(" World"));

    // The cut left " World"; selecting five characters from position 1 spares the leading space,
    // hence " Hello" after the paste.
    line->setSelection(1, 5);
    EXPECT_TRUE(EditPaste(&window)); // replaces the selection
    EXPECT_EQ(line->text(), QStringLiteral(" Hello"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("untouched"));
}

TEST_F(EditMenu, MultiLineTextBox) {
    text->setPlainText(QStringLiteral("one\ntwo"));
    text->setFocus();
    QTextCursor c = text->textCursor();
    // "one" and the line break take positions 0 to 3, so 4 to 7 selects "two".
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    text->setTextCursor(c);
    EXPECT_TRUE(EditCut(&window));
    EXPECT_EQ(clipboard(), QStringLiteral("two"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one\n"));
    EXPECT_TRUE(EditPaste(&window));
    // The first paste leaves the cursor behind the inserted text, so the second one appends: "two"
    // becomes "twotwo".
    EXPECT_TRUE(EditPaste(&window));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one\ntwotwo"));
}

TEST_F(EditMenu, TheListAndReadOnlyTextAreLeftAlone) {
    list->setFocus();
    EXPECT_FALSE(EditCut(&window));
    EXPECT_FALSE(EditPaste(&window));
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Smith, John"));
    // The refused commands left the clipboard as SetUp filled it.
    EXPECT_EQ(clipboard(), QStringLiteral("clip"));

    line->setText(QStringLiteral("fixed"));
    line->setReadOnly(true);
    line->selectAll();
    line->setFocus();
    // True although the text stays: on a read-only box Cut acts as Copy.
    EXPECT_TRUE(EditCut(&window));
    EXPECT_EQ(clipboard(), QStringLiteral("fixed"));
    EXPECT_EQ(line->text(), QStringLiteral("fixed"));
    EXPECT_TRUE(EditPaste(&window));
    EXPECT_EQ(line->text(), QStringLiteral("fixed"));

    EXPECT_FALSE(runEditCommand(nullptr, EditCommand::Copy));
}

} // namespace
