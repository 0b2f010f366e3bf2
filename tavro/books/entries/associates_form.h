#pragma once

// The window "Other Associates...": the associates found by the "Company" button, and the
// detail of the one clicked. It is modeless and deletes itself when it closes. It reads the
// associates' letter files by itself and never changes the current letter file.

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class ProfileStore;
}

class AssociatesForm : public QWidget {
    Q_OBJECT
public:
    static inline const QString caption = QStringLiteral("Other Associates...");

    AssociatesForm(platform::ProfileStore& store, QString programFolder, QWidget* parent = nullptr);

    // Lists the associates found in `book`, in the order given; the detail is emptied.
    void showMatches(int book, const QStringList& names);
    QStringList matches() const;
    int book() const { return book_; }

    // A click on a listed name: its fields in Label1, as the main window's entry detail shows
    // them, read from its letter file of the book searched.
    void showDetail(int row);
    QString detail() const;

private:
    platform::ProfileStore& store_;
    QString folder_;
    int book_ = 1;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};
