#pragma once

// The editor's find dialog `TextSearch` ("Search..."): finds a text in the editor from the
// caret (Find) or from the last character of the last match (Find Next), with or without
// regard to letter case, and selects the match. It is shown without being modal; a match hides
// it, "&Cancel" (or its close box) ends it, and the editor's view makes a fresh one next time.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace books {

// The 1-based position of the first occurrence of `needle` in `text` at or after the 1-based
// `start`, 0 when there is none or `start` is not a position (below 1). Without `matchCase`
// the texts are compared without regard to case and the needle is trimmed of blanks. An empty
// needle is found at `start`.
int findText(const QString& text, const QString& needle, int start, bool matchCase);

} // namespace books

class TextSearch : public QDialog {
    Q_OBJECT
public:
    explicit TextSearch(QPlainTextEdit* editor, QWidget* parent = nullptr);

    void setSearchText(const QString& text);
    void setMatchCase(bool on);

    // Command1, Command2, Command3.
    void find();
    void findNext();
    void cancel();

    // Just after the last match (1-based); 0 before any and after "&Cancel".
    int lastFindEnd() const { return lastFindEnd_; }

signals:
    // "&Cancel" or the close box: the dialog is done and deletes itself.
    void unloaded();

protected:
    void reject() override;

private:
    void search(int start);

    QPlainTextEdit* editor_;
    int lastFindEnd_ = 0;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};
