/*
 * Builds a small About dialog of fixed size: a sunken panel with the icon and four bold labels,
 * and below it an OK button that closes the dialog with accept().
 */
#include "about_box.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {
// The parent owns the returned label; placing it is left to the caller.
QLabel* boldLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    // A size in pixels, not points, keeps the text in step with the fixed pixel geometry at any
    // font resolution.
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    // Fixed black, whatever text colour the desktop's palette has.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(242, 193);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The icon and labels are children of the panel, so their positions count from its corner, not
    // the dialog's.
    panel->setGeometry(8, 8, 225, 137);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 66, 66);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/bitmaps/ICON.png")));

    boldLabel(panel, "ProductName", QStringLiteral("Astrovel"))->move(80, 16);
    boldLabel(panel, "Version", QStringLiteral("Version 1.0"))->move(80, 40);
    auto* line1 = boldLabel(panel, "Copyright", QStringLiteral("Keep the Earth safe"));
    // The width of 209 leaves 8 pixels on each side of the 225 wide panel, so centring the text in
    // the label centres it in the panel.
    line1->setGeometry(8, 80, 209, 13);
    line1->setAlignment(Qt::AlignCenter);
    auto* line2 = boldLabel(panel, "Comments", QStringLiteral("from the falling rocks."));
    line2->setGeometry(8, 104, 209, 13);
    line2->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(79, 154, 77, 27);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
