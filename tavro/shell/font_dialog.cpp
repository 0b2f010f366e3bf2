/*
 * Lets the user pick a face, size and colour, and puts the result on a control. FontChooser builds
 * a fresh FontDialog for each request, fills it through setChoice(), runs it through a replaceable
 * runner and reads choice() back only if it was accepted. The last accepted choice outlives the
 * dialog and takes precedence over the control's own font the next time. of() and applyTo()
 * translate between a FontChoice and a control's font and palette.
 */
#include "shell/font_dialog.h"

#include "core/design_face.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace {

// The 16 colours the font dialog has always offered, by name.
struct NamedColour {
    const char* name;
    QColor colour;
};
const std::array<NamedColour, 16> fontColours = {{
    {"Black", QColor(0, 0, 0)},
    {"Maroon", QColor(128, 0, 0)},
    {"Green", QColor(0, 128, 0)},
    {"Olive", QColor(128, 128, 0)},
    {"Navy", QColor(0, 0, 128)},
    {"Purple", QColor(128, 0, 128)},
    {"Teal", QColor(0, 128, 128)},
    {"Gray", QColor(128, 128, 128)},
    {"Silver", QColor(192, 192, 192)},
    {"Red", QColor(255, 0, 0)},
    {"Lime", QColor(0, 255, 0)},
    {"Yellow", QColor(255, 255, 0)},
    {"Blue", QColor(0, 0, 255)},
    {"Fuchsia", QColor(255, 0, 255)},
    {"Aqua", QColor(0, 255, 255)},
    {"White", QColor(255, 255, 255)},
}};

QIcon swatch(const QColor& colour) {
    QPixmap p(16, 12);
    p.fill(colour);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the 16 by 12
    // picture needs a 15 by 11 rectangle to keep its right and bottom edges.
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CMDialog3"));
    setWindowTitle(QStringLiteral("Select a Font:"));
    auto* form = new QFormLayout;
    fontName = new QFontComboBox;
    fontName->setObjectName(QStringLiteral("fontName"));
    fontName->setEditable(false); // only fonts that exist
    fontSize = new QComboBox;
    fontSize->setObjectName(QStringLiteral("fontSize"));
    // Each size is stored as item data beside its text; setChoice() and choice() work with that
    // number, not the text.
    for (int size = smallestSize; size <= largestSize; ++size)
        fontSize->addItem(QString::number(size), size);
    fontColour = new QComboBox;
    fontColour->setObjectName(QStringLiteral("fontColour"));
    for (const NamedColour& c : fontColours)
        fontColour->addItem(swatch(c.colour), QString::fromLatin1(c.name), c.colour);
    form->addRow(QStringLiteral("&Font:"), fontName);
    form->addRow(QStringLiteral("&Size:"), fontSize);
    form->addRow(QStringLiteral("&Color:"), fontColour);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The fields were made without a parent; installing this layout makes the dialog their owner,
    // so they are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

void FontDialog::setChoice(const FontChoice& choice) {
    fontName->setCurrentFont(QFont(choice.family));
    // Clamping guarantees that findData() finds an item: 20 becomes 14 and 0 becomes 4.
    const int size = std::clamp(choice.pointSize, smallestSize, largestSize);
    fontSize->setCurrentIndex(fontSize->findData(size));
    int colour = fontColour->findData(choice.colour);
    if (colour < 0) {
        // A colour of the control's own that the list lacks stays on offer.
        fontColour->addItem(swatch(choice.colour), choice.colour.name(), choice.colour);
        // The new item is the last one: with the 16 standard colours in place it gets index 16. It
        // goes away with this dialog.
        colour = fontColour->count() - 1;
    }
    fontColour->setCurrentIndex(colour);
}

FontChoice FontDialog::choice() const {
    return FontChoice{fontName->currentFont().family(), fontSize->currentData().toInt(),
                      fontColour->currentData().value<QColor>()};
}

FontChooser::FontChooser() : runner_([](FontDialog& d) { return d.exec(); }) {}

std::optional<FontChoice> FontChooser::choose(QWidget* parent, const FontChoice& current) {
    FontDialog dialog(parent);
    // `current` counts only until a first choice has been accepted.
    dialog.setChoice(last_.value_or(current));
    if (runner_(dialog) == QDialog::Accepted)
        last_ = dialog.choice();
    return last_;
}

void FontChooser::chooseFor(QWidget* parent, QWidget* target) {
    // Without a target the dialog starts at the application's face, with FontChoice's defaults of
    // 10 points and black.
    const FontChoice current = target ? of(target) : FontChoice{QApplication::font().family()};
    const std::optional<FontChoice> choice = choose(parent, current);
    if (choice && target)
        applyTo(target, *choice);
}

void FontChooser::applyTo(QWidget* control, const FontChoice& choice) {
    // Starting from the control's own font keeps bold, italic and the other attributes that a
    // FontChoice does not carry.
    QFont f = control->font();
    f.setFamily(choice.family);
    f.setPointSize(choice.pointSize);
    control->setFont(f);
    QPalette p = control->palette();
    // Both text roles are set because widgets differ in which one they draw with; of() reads back
    // Text.
    p.setColor(QPalette::Text, choice.colour);
    p.setColor(QPalette::WindowText, choice.colour);
    // A colour chosen on the white box of the old desktop stays readable on a dark one: where
    // the box's own background does not carry it, the box is white again.
    if (design::contrast(choice.colour, p.color(QPalette::Base)) < 4.5)
        p.setColor(QPalette::Base, Qt::white);
    control->setPalette(p);
}

FontChoice FontChooser::of(const QWidget* control) {
    const QFont f = control->font();
    // pointSize() is -1 for a font set in pixels, so such a control is reported as 10 points.
    return FontChoice{f.family(), f.pointSize() > 0 ? f.pointSize() : 10,
                      control->palette().color(QPalette::Text)};
}
