#include "books/printing/print_style_dialog.h"

#include "core/design_face.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int twips(int value) {
    return (value + 7) / 15;
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

const QString tipText = QStringLiteral(
    "Tip: The formats provided fit most planners and address books. Print them on normal paper, "
    "and simply cut the page at the appropriate length.");

} // namespace

PrintStyleDialog::PrintStyleDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Print"));
    setModal(false);
    // The dialog is light grey on any desktop: its yellow, white and black texts were chosen
    // for that face and the white band.
    design::keepLightFace(this);
    createControls();
    resetChoices();
    setSizeTwips(designedWidth, designedHeight);
}

void PrintStyleDialog::createControls() {
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(120, 120, 2175, 1215));
    Shape1->setStyleSheet(QStringLiteral("background: white;"));
    auto* Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(twips(120), twips(120), 1, twips(1215));
    Line1->setStyleSheet(QStringLiteral("background: grey;"));
    auto* Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(twips(120), twips(120), twips(2175), 1);
    Line2->setStyleSheet(QStringLiteral("background: grey;"));

    const auto bookOption = [this](const char* name, const QString& text, const QColor& colour,
                                   int top) {
        auto* b = new QRadioButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(240, top, 1935, 255));
        // The choices stand on the white band behind them.
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, colour);
        b->setPalette(pal);
        return b;
    };
    Option1 = bookOption("Option1", QStringLiteral("Yellow Pages Only"), Qt::yellow, 240);
    Option2 = bookOption("Option2", QStringLiteral("White Pages Only"), Qt::white, 600);
    Option3 = bookOption("Option3", QStringLiteral("Both"), Qt::black, 960);
    bookGroup_ = new QButtonGroup(this);
    bookGroup_->setExclusive(true);
    bookGroup_->addButton(Option1);
    bookGroup_->addButton(Option2);
    bookGroup_->addButton(Option3);

    Frame1 = new QGroupBox(QStringLiteral("Print Styles:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 1440, 2175, 1095));
    const auto styleOption = [this](const char* name, const QString& text, int top) {
        auto* b = new QRadioButton(text, Frame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(120, top, 1935, 255));
        return b;
    };
    Option4 = styleOption("Option4", QStringLiteral("Normal; 8.5\" X 11\""), 240);
    Option5 = styleOption("Option5", QStringLiteral("Pocket; 5.5\" X 8.0\""), 480);
    Option6 = styleOption("Option6", QStringLiteral("Mini; 3.2\" X 5.0\""), 720);
    fitChoices();

    Command1 = new QPushButton(QStringLiteral("&Print"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(2400, 240, 855, 375));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(2400, 720, 855, 375));

    // The tip twice: white a little to the right of and below the black, as an engraving.
    auto* shadow = new QLabel(tipText, this);
    shadow->setObjectName(QStringLiteral("Label1_1"));
    shadow->setGeometry(twipsRect(3495, 250, 1785, 1575));
    auto* tip = new QLabel(tipText, this);
    tip->setObjectName(QStringLiteral("Label1_0"));
    tip->setGeometry(twipsRect(3480, 240, 1785, 1575));
    // The tip keeps its box: the desktop's font is larger than the one the box was drawn
    // for, so the text steps down until it fits.
    QFont tipFont = font();
    for (qreal size = tipFont.pointSizeF(); size > 5; size -= 0.5) {
        tipFont.setPointSizeF(size);
        const QRect needed = QFontMetrics(tipFont).boundingRect(QRect(0, 0, tip->width(), 100000),
                                                                Qt::TextWordWrap, tipText);
        if (needed.height() <= tip->height())
            break;
    }
    for (QLabel* l : {shadow, tip}) {
        l->setFont(tipFont);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, l == tip ? Qt::black : Qt::white);
        l->setPalette(pal);
    }

    connect(Command1, &QPushButton::clicked, this, &PrintStyleDialog::clickPrint);
    connect(Command2, &QPushButton::clicked, this, &PrintStyleDialog::cancelClicked);
}

void PrintStyleDialog::fitChoices() {
    // The desktop's font is wider than the one the layout was drawn for: a caption that does
    // not fit widens its choice, and the band or the frame around it, as far as there is
    // room; beyond that the captions step down in size.
    const QList<QRadioButton*> bookOptions{Option1, Option2, Option3};
    const QList<QRadioButton*> styleOptions{Option4, Option5, Option6};
    const int margin = twips(120);
    // The band ends before the buttons, the frame (below them) before the tip.
    const int bandRoom = twips(2400) - margin / 2 - Shape1->x();
    const int frameRoom = twips(3480) - margin / 2 - Frame1->x();
    int bandWidth = 0, frameWidth = 0;
    QFont f = font();
    for (qreal size = f.pointSizeF(); size > 5; size -= 0.5) {
        f.setPointSizeF(size);
        bandWidth = Shape1->width();
        frameWidth = Frame1->width();
        for (QRadioButton* b : bookOptions + styleOptions) {
            b->setFont(f);
            b->resize(std::max(twips(1935), b->sizeHint().width()), b->height());
        }
        for (QRadioButton* b : bookOptions)
            bandWidth = std::max(bandWidth, b->geometry().right() + 1 + margin - Shape1->x());
        for (QRadioButton* b : styleOptions)
            frameWidth = std::max(frameWidth, b->geometry().right() + 1 + margin);
        if (bandWidth <= bandRoom && frameWidth <= frameRoom)
            break;
    }
    Shape1->resize(bandWidth, Shape1->height());
    Frame1->resize(frameWidth, Frame1->height());
    if (auto* top = findChild<QFrame*>(QStringLiteral("Line2")))
        top->resize(bandWidth, 1);
}

PrintStyleDialog::BookChoice PrintStyleDialog::bookChoice() const {
    if (Option1->isChecked())
        return BookChoice::YellowPages;
    if (Option2->isChecked())
        return BookChoice::WhitePages;
    if (Option3->isChecked())
        return BookChoice::Both;
    return BookChoice::None;
}

void PrintStyleDialog::setBookChoice(BookChoice choice) {
    // Clearing an exclusive group's choice needs the group to let go for a moment.
    bookGroup_->setExclusive(false);
    Option1->setChecked(choice == BookChoice::YellowPages);
    Option2->setChecked(choice == BookChoice::WhitePages);
    Option3->setChecked(choice == BookChoice::Both);
    bookGroup_->setExclusive(true);
}

books::PrintStyle PrintStyleDialog::style() const {
    if (Option5->isChecked())
        return books::PrintStyle::Pocket;
    if (Option6->isChecked())
        return books::PrintStyle::Mini;
    return books::PrintStyle::Normal;
}

void PrintStyleDialog::setStyle(books::PrintStyle style) {
    Option4->setChecked(style == books::PrintStyle::Normal);
    Option5->setChecked(style == books::PrintStyle::Pocket);
    Option6->setChecked(style == books::PrintStyle::Mini);
}

QList<int> PrintStyleDialog::booksOf(BookChoice choice) {
    switch (choice) {
    case BookChoice::YellowPages:
        return {books::YellowPages};
    case BookChoice::WhitePages:
        return {books::WhitePages};
    case BookChoice::Both:
        return {books::YellowPages, books::WhitePages};
    case BookChoice::None:
        break;
    }
    return {};
}

void PrintStyleDialog::resetChoices() {
    setBookChoice(BookChoice::None);
    setStyle(books::PrintStyle::Normal);
}

void PrintStyleDialog::ensureLoaded() {
    if (loaded_)
        return;
    loaded_ = true;
    resetChoices();
    setSizeTwips(designedWidth, designedHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

void PrintStyleDialog::unload() {
    hide();
    loaded_ = false;
}

void PrintStyleDialog::showDialog() {
    ensureLoaded();
    show();
    raise();
    activateWindow();
}

void PrintStyleDialog::setSizeTwips(int width, int height) {
    sizeTwips_ = QSize(width, height);
    resize(twips(width), twips(height));
}

void PrintStyleDialog::clickPrint() {
    // The choices are taken now: the jobs may unload the dialog before they all have run.
    const Choices taken = choices();
    hide();
    setSizeTwips(printedWidth, printedHeight);
    emit printClicked(taken);
}

void PrintStyleDialog::closeEvent(QCloseEvent* event) {
    // The close box is "&Cancel": the requests are dropped, not kept for the next "&Print".
    event->accept();
    emit cancelClicked();
}

void PrintStyleDialog::reject() {
    emit cancelClicked();
}
