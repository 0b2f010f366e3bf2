#pragma once

// The envelope dialog `Envelope`: the four return-address lines (Text1, Text7, Text8, Text9),
// the five address lines (Text2 to Text6) with a font button beside each (TButton2_1 to
// TButton2_9), the bar code Label1, Print (TButton1), "&Cancel" (Command2), "&Save Return
// Address as Default" (Command3), "PIM Setup" (Command4) and the hidden "&Barcode Zipcode"
// (Command1). It is made once and then shown and hidden; each envelope command refills the
// address from the selected entry and the return address from ZEMI.INI.

#include "books/correspondence/envelope.h"
#include "books/printing/print_job.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

// Label1: the bar-code text drawn as POSTNET bars.
class BarCodeLabel : public QWidget {
    Q_OBJECT
public:
    explicit BarCodeLabel(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

class EnvelopeDialog : public QDialog {
    Q_OBJECT
public:
    struct Wiring {
        // The printer envelopes print on (the program's one printer; a recorder in tests).
        std::function<std::shared_ptr<platform::Printer>()> printer;
        std::function<void(const QString&)> setStatus; // the status line Label5
        std::function<void(bool)> showPrinterIcon;
        std::function<QString()> selectedEntry; // the entry list's selected display name
        std::function<void()> showSetup;        // the settings dialog
        // The ZIP box: the answer, nothing when cancelled. An input dialog by default.
        std::function<std::optional<QString>(const QString& prompt, const QString& title)> askText;
        // The font dialog: the chosen font, nothing when cancelled. QFontDialog by default.
        std::function<std::optional<QFont>(const QFont& current, const QString& title)> chooseFont;
    };

    EnvelopeDialog(AppState& state, platform::ProfileStore& store, Wiring wiring,
                   QWidget* parent = nullptr);

    // TButton14 and "&Envelope...": the address from the selected entry, the saved return
    // address, no bar code; shows the dialog (centred the first time).
    void openForSelectedEntry();

    // The handlers of the buttons.
    void clickPrint();        // TButton1
    void clickCancel();       // Command2
    void clickSaveReturn();   // Command3
    void clickSetup();        // Command4
    void clickBarcode();      // Command1
    void clickFont(int line); // TButton2_<line>, 1 to 9

    QString returnLine(int i) const;  // 1 to 4
    QString addressLine(int i) const; // 1 to 5
    QString barCodeText() const { return barCodeText_; }
    books::EnvelopeContent content() const;
    const books::PrintOutcome& lastOutcome() const { return lastOutcome_; }

private:
    QLineEdit* lineOfButton(int index) const;
    void fillFromEntry();

    AppState& state_;
    platform::ProfileStore& store_;
    Wiring wiring_;
    bool centred_ = false;
    QString barCodeText_;
    books::PrintOutcome lastOutcome_;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    std::array<QToolButton*, 9> TButton2{};
    BarCodeLabel* Label1 = nullptr;
    QToolButton* TButton1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
};
