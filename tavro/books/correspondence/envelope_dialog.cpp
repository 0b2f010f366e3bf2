/*
 * Shows one reusable window for addressing, barcoding and printing an envelope. Opening it empties
 * the bar code and refills the edit lines from the selected entry and the saved return address;
 * from then on the edit lines hold the truth, and printing takes a snapshot of their text, font
 * and colour. The bar code is kept twice, as a string that goes to the printer and as a label that
 * draws it, and the two are set together. Outside effects go through the wiring callbacks, the
 * profile store and the shared application state. Buttons hide the window instead of destroying
 * it, so its position and contents last until the next opening.
 */
#include "books/correspondence/envelope_dialog.h"

#include "books/correspondence/postnet.h"
#include "books/entries/entry.h"
#include "books/entries/letter_file.h"
#include "core/app_state.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/profile_store.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

BarCodeLabel::BarCodeLabel(QWidget* parent) : QWidget(parent) {
    // The fixed vertical policy makes the layout take its height from sizeHint, so the bars keep
    // their real size; spare width goes to the right of them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarCodeLabel::setText(const QString& text) {
    // An unchanged text returns early, so setting the same code again costs no repaint.
    if (text == text_)
        return;
    text_ = text;
    update();
}

QSize BarCodeLabel::sizeHint() const {
    // Room for the longest code (62 bars) and the full bars, with a small margin.
    const double dpi = logicalDpiX();
    // The 8 pixels are a 4-pixel margin on both sides and match the (4, 4) origin in paintEvent;
    // change them together. At 96 dpi with 22 bars to the inch, 62 bars take 270.5 pixels, cut to
    // 270, giving a width of 278.
    return QSize(int(62 * books::postnetPitch * dpi) + 8, int(books::postnetFullBar * dpi) + 8);
}

void BarCodeLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Passing the logical dpi draws the bars at the same scale that sizeHint reserved for them.
    books::paintPostnet(painter, QPointF(4, 4), logicalDpiX(), text_);
}

namespace {

QLineEdit* makeLine(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    // The object name is how findChild reaches a line, so renaming one breaks such lookups.
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(QFont(QStringLiteral("Arial"), 12));
    return e;
}

// Copies what the printer needs from a line, so the result stays valid when the line is edited
// later.
books::EnvelopeLine lineOf(const QLineEdit* e) {
    books::EnvelopeLine l;
    l.text = e->text();
    l.fontName = e->font().family();
    // pointSizeF is -1 for a font sized in pixels; 12 points, the size makeLine sets, stands in
    // then.
    l.fontSize = e->font().pointSizeF() > 0 ? e->font().pointSizeF() : 12;
    l.colour = e->palette().color(QPalette::Text);
    return l;
}

} // namespace

EnvelopeDialog::EnvelopeDialog(AppState& state, platform::ProfileStore& store, Wiring wiring,
                               QWidget* parent)
    : QDialog(parent), state_(state), store_(store), wiring_(std::move(wiring)) {
    setObjectName(QStringLiteral("Envelope"));
    setWindowTitle(QString());
    // The member is tested, not the parameter, which has already been moved from. The fallbacks
    // capture this and live in wiring_, so they cannot outlive the dialog. The other callbacks get
    // no fallback here.
    if (!wiring_.askText) {
        wiring_.askText = [this](const QString& prompt,
                                 const QString& title) -> std::optional<QString> {
            bool ok = false;
            const QString answer =
                QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), &ok);
            // A cancelled box gives no value, which keeps it distinct from an empty answer
            // confirmed with OK.
            if (!ok)
                return std::nullopt;
            return answer;
        };
    }
    if (!wiring_.chooseFont) {
        wiring_.chooseFont = [this](const QFont& current,
                                    const QString& title) -> std::optional<QFont> {
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, current, this, title);
            if (!ok)
                return std::nullopt;
            return font;
        };
    }

    // Qt's default tab order follows creation order, so the lines are made in reading order, not
    // in the order of their numbers: Text1, Text7, Text8, Text9, then Text2 to Text6.
    Text1 = makeLine(this, "Text1");
    Text7 = makeLine(this, "Text7");
    Text8 = makeLine(this, "Text8");
    Text9 = makeLine(this, "Text9");
    Text2 = makeLine(this, "Text2");
    Text3 = makeLine(this, "Text3");
    Text4 = makeLine(this, "Text4");
    Text5 = makeLine(this, "Text5");
    Text6 = makeLine(this, "Text6");
    // These two captions are real text in the edit lines and stay until fillFromEntry overwrites
    // them.
    Text1->setText(QStringLiteral("Return Address:"));
    Text2->setText(QStringLiteral("Address:"));
    // The window has no title; its lines are named for a screen reader.
    setAccessibleName(QStringLiteral("Envelope"));
    const std::pair<QLineEdit*, QString> lineNames[] = {
        {Text1, QStringLiteral("Return Address, line 1")},
        {Text7, QStringLiteral("Return Address, line 2")},
        {Text8, QStringLiteral("Return Address, line 3")},
        {Text9, QStringLiteral("Return Address, line 4")},
        {Text2, QStringLiteral("Address, line 1")},
        {Text3, QStringLiteral("Address, line 2")},
        {Text4, QStringLiteral("Address, line 3")},
        {Text5, QStringLiteral("Address, line 4")},
        {Text6, QStringLiteral("Address, line 5")}};
    for (const auto& [line, name] : lineNames)
        line->setAccessibleName(name);

    auto* grid = new QGridLayout;
    // This order ties button number to line: index 4 is Text2, so TButton2_5 sets its font.
    // lineOfButton repeats the same order, and the two must agree.
    const QLineEdit* lines[9] = {Text1, Text7, Text8, Text9, Text2, Text3, Text4, Text5, Text6};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("TButton2_%1").arg(i + 1));
        b->setIcon(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")));
        b->setToolTip(QStringLiteral("Font"));
        TButton2[i] = b;
        // The index is captured by value because the loop variable is gone when the click comes;
        // clickFont counts from 1.
        connect(b, &QToolButton::clicked, this, [this, i] { clickFont(i + 1); });
    }
    // The return address takes rows 0 to 3 of the left columns and the recipient the right columns
    // further down, as on a real envelope.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(const_cast<QLineEdit*>(lines[i]), i, 0);
        grid->addWidget(TButton2[i], i, 1);
    }
    Label1 = new BarCodeLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Row 4 stays empty as a gap. The bar code takes row 5, above the address as in print, and i +
    // 2 then puts the address in rows 6 to 10.
    grid->setRowMinimumHeight(4, 8);
    grid->addWidget(Label1, 5, 2, 1, 2);
    for (int i = 4; i < 9; ++i) {
        grid->addWidget(const_cast<QLineEdit*>(lines[i]), i + 2, 2);
        grid->addWidget(TButton2[i], i + 2, 3);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    TButton1 = new QToolButton(this);
    TButton1->setObjectName(QStringLiteral("TButton1"));
    TButton1->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    TButton1->setToolTip(QStringLiteral("Print"));
    TButton1->setIconSize(QSize(32, 32));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Save Return Address as Default"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(QStringLiteral("PIM Setup"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    // The bar-code command stands where "PIM Setup" is, and is not offered.
    Command1 = new QPushButton(QStringLiteral("&Barcode Zipcode"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Hidden explicitly, so showing the dialog does not bring it back; clickBarcode can still be
    // called directly.
    Command1->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TButton1);
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);

    connect(TButton1, &QToolButton::clicked, this, &EnvelopeDialog::clickPrint);
    connect(Command1, &QPushButton::clicked, this, &EnvelopeDialog::clickBarcode);
    connect(Command2, &QPushButton::clicked, this, &EnvelopeDialog::clickCancel);
    connect(Command3, &QPushButton::clicked, this, &EnvelopeDialog::clickSaveReturn);
    connect(Command4, &QPushButton::clicked, this, &EnvelopeDialog::clickSetup);
    // Comes last because the height hint needs the finished layout.
    resize(640, sizeHint().height());
}

void EnvelopeDialog::fillFromEntry() {
    // An unset callback counts as no selection and gives an empty name.
    const QString name = wiring_.selectedEntry ? wiring_.selectedEntry() : QString();
    const books::Entry entry =
        books::readEntry(store_, books::EntryRef{state_.LetterFilePath, state_.IndexSection, name});
    const std::array<QString, 5> address = books::envelopeAddress(entry);
    // All five lines are written, empty ones too, so a shorter address leaves nothing of the
    // previous entry behind.
    QLineEdit* lines[5] = {Text2, Text3, Text4, Text5, Text6};
    for (int i = 0; i < 5; ++i)
        lines[i]->setText(address[i]);
    const std::array<QString, 4> back = books::readReturnAddress(store_, state_.settingsFile());
    QLineEdit* returns[4] = {Text1, Text7, Text8, Text9};
    for (int i = 0; i < 4; ++i)
        returns[i]->setText(back[i]);
}

void EnvelopeDialog::openForSelectedEntry() {
    // A bar code belongs to the previous address, so it is dropped before the new one is filled
    // in.
    barCodeText_.clear();
    Label1->setText(QString());
    fillFromEntry();
    // Centring happens once; later openings keep the place the user moved the window to.
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    // show does nothing for a window that is already visible, so raise and activateWindow bring it
    // forward.
    raise();
    activateWindow();
}

QString EnvelopeDialog::returnLine(int i) const {
    const QLineEdit* lines[4] = {Text1, Text7, Text8, Text9};
    // An index outside 1 to 4 gives an empty string instead of reading past the array.
    return i >= 1 && i <= 4 ? lines[i - 1]->text() : QString();
}

QString EnvelopeDialog::addressLine(int i) const {
    const QLineEdit* lines[5] = {Text2, Text3, Text4, Text5, Text6};
    return i >= 1 && i <= 5 ? lines[i - 1]->text() : QString();
}

books::EnvelopeContent EnvelopeDialog::content() const {
    books::EnvelopeContent c;
    const QLineEdit* returns[4] = {Text1, Text7, Text8, Text9};
    for (int i = 0; i < 4; ++i)
        c.returnLines[i] = lineOf(returns[i]);
    c.barCodeText = barCodeText_;
    const QLineEdit* lines[5] = {Text2, Text3, Text4, Text5, Text6};
    for (int i = 0; i < 5; ++i)
        c.addressLines[i] = lineOf(lines[i]);
    return c;
}

void EnvelopeDialog::clickPrint() {
    // The shared pointer is held in a local because the environment keeps just a reference to the
    // printer. wiring_.printer must be set and must return a printer.
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env{state_,
                                store_,
                                *printer,
                                wiring_.setStatus,
                                wiring_.showPrinterIcon,
                                {},
                                platform::clock().today()};
    // content() is read when the call is made, so edits typed over the entry's address are what
    // prints. The prompt has this dialog as parent because it is still open at that point.
    lastOutcome_ = books::PrintEnvelope(env, content(), [this] {
        platform::messageBox(QStringLiteral("Please insert an envelope in your manual feed tray, "
                                            "or select your envelope feeder."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Envelope"), this);
    });
    // A refused job leaves the dialog open with everything typed, so the user can try again.
    if (lastOutcome_.result == books::JobResult::Refused) {
        if (wiring_.setStatus)
            wiring_.setStatus(books::refusalText());
        return;
    }
    hide();
    if (wiring_.setStatus)
        wiring_.setStatus(QStringLiteral("Printing envelope."));
    if (!lastOutcome_.messages.isEmpty()) {
        // The dialog is hidden by now, so the box belongs to its parent. Several messages share
        // one box.
        platform::messageBox(
            lastOutcome_.messages.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
            lastOutcome_.result == books::JobResult::Failed ? platform::Icon::Exclamation
                                                            : platform::Icon::Information,
            QString(), parentWidget());
    }
}

void EnvelopeDialog::clickCancel() {
    hide();
}

void EnvelopeDialog::clickSaveReturn() {
    // Success is silent and the dialog stays open; the box appears on failure alone.
    if (!books::saveReturnAddress(store_, state_.settingsFile(),
                                  {Text1->text(), Text7->text(), Text8->text(), Text9->text()})) {
        platform::messageBox(QStringLiteral("The return address could not be saved: ") +
                                 store_.lastError(),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
    }
}

void EnvelopeDialog::clickSetup() {
    if (wiring_.showSetup)
        wiring_.showSetup();
}

void EnvelopeDialog::clickBarcode() {
    const QString prompt = QStringLiteral("Please enter a 5 or 9 digit ZIP code:\nEx: 11741-0189");
    for (;;) {
        // A cancelled box becomes an empty string and ends the loop like an empty answer, leaving
        // any earlier bar code in place.
        const std::optional<QString> answer =
            wiring_.askText(prompt, QStringLiteral("Barcode Formatter"));
        const books::ZipReading r = books::readZipAnswer(answer.value_or(QString()));
        switch (r.answer) {
        case books::ZipAnswer::Empty:
            return;
        case books::ZipAnswer::MissingDash:
            platform::messageBox(QStringLiteral("Invalid ZIP Code! Make sure that you include "
                                                "the dash"),
                                 platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QStringLiteral("I N V A L I D"), this);
            // Inside the switch, continue goes on with the for loop, so the question is asked
            // again.
            continue;
        case books::ZipAnswer::AskAgain:
            continue;
        case books::ZipAnswer::Accepted:
            // The string for the printer and the label change together; setting one alone would
            // make the screen and the envelope differ.
            barCodeText_ = books::postnetText(r.digits);
            Label1->setText(barCodeText_);
            return;
        }
    }
}

QLineEdit* EnvelopeDialog::lineOfButton(int index) const {
    QLineEdit* const lines[9] = {Text1, Text7, Text8, Text9, Text2, Text3, Text4, Text5, Text6};
    return index >= 1 && index <= 9 ? lines[index - 1] : nullptr;
}

void EnvelopeDialog::clickFont(int index) {
    QLineEdit* line = lineOfButton(index);
    if (!line)
        return;
    const std::optional<QFont> chosen =
        wiring_.chooseFont(line->font(), QStringLiteral("Select a Font for the Envelope:"));
    if (!chosen)
        return;
    // Only the name and the size; the dialog offers 4 to 14 points.
    QFont font = line->font();
    // The line's own font is changed instead of being replaced, so bold or italic in the chosen
    // font is not carried over.
    font.setFamily(chosen->family());
    // A chosen font sized in pixels has no point size, so the line keeps its present one. The
    // clamp turns 20 points into 14 and 2 into 4.
    const double size = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : font.pointSizeF();
    font.setPointSizeF(std::clamp(size, 4.0, 14.0));
    line->setFont(font);
}
