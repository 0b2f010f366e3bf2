#pragma once

// The print style dialog `Form6` ("Print"): which address book or books to print and, for
// reports and listings, in which style. It is shown without being modal; "&Print" hands its
// choices on (taken before it hides) and "&Cancel" or the close box cancels. "Unloading" it
// resets it to how it first opens: no book chosen, the style Normal, its designed size.

#include "books/printing/print_job.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class PrintStyleDialog : public QDialog {
    Q_OBJECT
public:
    enum class BookChoice { None, YellowPages, WhitePages, Both };
    struct Choices {
        BookChoice books = BookChoice::None;
        books::PrintStyle style = books::PrintStyle::Normal;
    };

    // Sizes in twips: as designed, for merge printing, after "&Print".
    static constexpr int designedWidth = 5445, designedHeight = 2775;
    static constexpr int mergeWidth = 3450, mergeHeight = 1815;
    static constexpr int printedWidth = 5165, printedHeight = 3180;

    explicit PrintStyleDialog(QWidget* parent = nullptr);

    BookChoice bookChoice() const;
    void setBookChoice(BookChoice choice);
    books::PrintStyle style() const;
    void setStyle(books::PrintStyle style);
    Choices choices() const { return Choices{bookChoice(), style()}; }

    // The books of a choice, in the order they print (Yellow Pages first).
    static QList<int> booksOf(BookChoice choice);

    // Loaded: shown or hidden with its choices kept. Loading centres the dialog on the screen
    // at its designed size.
    bool isLoaded() const { return loaded_; }
    void ensureLoaded();
    void unload();
    // Loads it when needed and shows it.
    void showDialog();
    void setSizeTwips(int width, int height);
    QSize sizeTwips() const { return sizeTwips_; }

signals:
    // "&Print": the choices as they were when it was clicked; the dialog is hidden already.
    void printClicked(const PrintStyleDialog::Choices& choices);
    // "&Cancel", the close box, or Escape.
    void cancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void createControls();
    void fitChoices();
    void resetChoices();
    void clickPrint();

    bool loaded_ = false;
    QSize sizeTwips_;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QFrame* Shape1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    // The book buttons form one group without a frame: none of them is chosen when it opens.
    class QButtonGroup* bookGroup_ = nullptr;
};
