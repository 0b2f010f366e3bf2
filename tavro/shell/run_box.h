#pragma once

// The Run box `Form5` (caption "Run..."): a command line in `Text1`, the check box `Check1`
// "Run &Minimizied", and the buttons `Command2` "&Run", `Command1` "&Cancel" and `Command3`
// "&Browse". Run and Cancel hide the box; it keeps its contents for the next opening.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;

class RunDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for a program file; returns its path, or empty when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit RunDialog(QWidget* parent = nullptr);

    // Shows the box, or brings it to the front with its contents.
    void showRunBox();

    // The buttons.
    void run();
    void browse();

    // Replaces the file dialog (tests).
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // The open-file dialog of "&Browse": executable files, or all files; a typed name gets no
    // suffix added.
    static QString chooseProgramFile(QWidget* parent);

private:
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    FileChooser chooser_;
    QString chosen_; // the dialog's file name, kept as the dialog keeps it
};
