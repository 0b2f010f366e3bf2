/*
 * Builds the about window from a snapshot of system figures, centres it and lets it grow open from
 * its middle. ShowAboutBox reads the figures, creates the dialog and shows it, then starts the
 * animation, which needs the final geometry set by the constructor. The constructor lays out fixed
 * positions given in twips and replaces figures that could not be read with "<Unknown>". The
 * figures are not refreshed while the window is open.
 */
#include "shell/about_box.h"

#include "core/controls.h"
#include "core/design_face.h"
#include "platform/vb_strings.h"
#include "shell/common.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVariantAnimation>

QString FormatThousands(qint64 number) {
    const bool negative = number < 0;
    // The minus is taken off first so that it is not counted as a digit, which would turn -123456
    // into "-,123,456" once grouped.
    QString digits = QString::number(number).remove(u'-');
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes "1234,567", then "1,234,567". Stopping above 0 keeps a comma from the front of
    // 123456.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    if (negative)
        digits.prepend(u'-');
    // Pads with blanks to 11 characters; the false keeps longer numbers whole instead of cutting
    // them.
    return digits.rightJustified(11, u' ', false);
}

QString resourcePercent(std::optional<qint64> free, std::optional<qint64> total) {
    if (!free || !total || *total <= 0)
        return QString();
    // Adding half the total rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. Str
    // puts a blank in front, so the result is " 67%".
    const long long percent = (*free * 100 + *total / 2) / *total;
    return platform::Str(percent) + u'%';
}

QString AboutBox::fixedLine() {
    return QStringLiteral("Address books, planner and letters in one place.");
}

namespace {
// There are 1440 twips to an inch, so 15 to a pixel means 96 pixels to an inch.
constexpr int twipsPerPixel = 15;
QRect at(int left, int top, int width, int height) {
    return QRect(left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
                 height / twipsPerPixel);
}
} // namespace

QLabel* AboutBox::label(const QString& name, const QString& text, const QRect& geometry,
                        QWidget* parent) {
    auto* l = named<QLabel>(name, text, parent);
    l->setGeometry(geometry);
    return l;
}

AboutBox::AboutBox(const platform::SystemInfo& info, const QString& windowsFolder,
                   const QString& currentFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    // Closing the dialog deletes it, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(6495 / twipsPerPixel, 4635 / twipsPerPixel);
    // Light grey with black, red and blue texts, on any desktop.
    design::keepLightFace(this);

    // Made before the other children, so it lies beneath them although it covers the whole window.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    border->setLineWidth(2);
    border->setGeometry(rect());

    // DrawAppIcon: the program's own icon.
    auto* icon = named<QLabel>("picProductIcon", QString(), this);
    icon->setGeometry(at(240, 180, 480, 480));
    QIcon appIcon = QApplication::windowIcon();
    // Falls back from the program's icon to one from the desktop theme, and then to one the style
    // supplies.
    if (appIcon.isNull())
        appIcon = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
    if (appIcon.isNull())
        appIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(appIcon.pixmap(32, 32));

    auto* title =
        label(QStringLiteral("Label2"), QStringLiteral("Tavelin"), at(900, 120, 2100, 480), this);
    QFont titleFont = title->font(); // "MS Sans Serif": the desktop's sans font
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    title->setPalette(red);

    label(QStringLiteral("lblVersion"), QStringLiteral("User Information:"),
          at(900, 660, 2100, 270), this);
    auto* user = label(QStringLiteral("lblUserId"), info.fullName, at(1080, 930, 1920, 270), this);
    user->setVisible(!info.fullName.isEmpty());
    // There is no registered company on this system.
    auto* org = label(QStringLiteral("lblOrgId"), QString(), at(1080, 1200, 1920, 270), this);
    org->hide();

    auto* blue = label(QStringLiteral("Label3"), fixedLine(), at(240, 1560, 6000, 270), this);
    QPalette bluePal = blue->palette();
    bluePal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    blue->setPalette(bluePal);

    auto* frame1 = named<QGroupBox>("Frame1", QStringLiteral("Free Resources"), this);
    frame1->setGeometry(at(3060, 90, 3315, 1410));
    auto* frame2 = named<QGroupBox>("Frame2", QStringLiteral("Environment"), this);
    frame2->setGeometry(at(120, 1860, 6255, 2160));

    const platform::MemoryFigures& m = info.memory;
    const QString memory =
        m.available ? FormatThousands(*m.available) + QStringLiteral(" bytes.") : QString();
    QString swap = resourcePercent(m.swapFree, m.swapTotal);
    // resourcePercent returns nothing for a total of 0, which would read as "<Unknown>"; a machine
    // without swap is told apart here from one whose figures could not be read.
    if (m.swapTotal && *m.swapTotal == 0)
        swap = QStringLiteral("No swap");
    const auto orUnknown = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("<Unknown>") : text;
    };

    // One row of a frame: the numbers go into the control names of the caption and value labels,
    // and the value is the text shown.
    struct Line {
        int caption;
        const char* text;
        int status;
        QString value;
    };
    const Line resources[] = {
        {3, "Memory:", 0, orUnknown(memory)},
        {4, "System:", 1, orUnknown(resourcePercent(m.available, m.total))},
        {5, "User:", 2, orUnknown(swap)},
        {7, "GDI:", 3, QStringLiteral("n/a")},
    };
    int top = 300;
    for (const Line& l : resources) {
        label(controlName("Label1", l.caption), QString::fromLatin1(l.text), at(90, top, 960, 255),
              frame1);
        auto* status =
            label(controlName("lblStatus", l.status), l.value, at(1020, top, 2190, 255), frame1);
        status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Rows are 270 twips, or 18 pixels, apart. The fourth ends at 1110 + 255 = 1365, just
        // inside the frame's height of 1410, so another row needs a taller frame.
        top += 270;
    }

    // Trimming removes the joining blank when a part is empty, so two empty parts end up as
    // "<Unknown>".
    const QString dos = (info.kernelName + u' ' + info.kernelRelease).trimmed();
    const QString windows = QFileInfo(windowsFolder).isDir() && !windowsFolder.isEmpty()
                                ? QDir::toNativeSeparators(windowsFolder)
                                : QString();
    const Line environment[] = {
        {6, "Windows version:", 4, orUnknown(info.systemName)},
        {8, "Processor:", 5, orUnknown(info.processor)},
        {9, "DOS version:", 6, orUnknown(dos)},
        {10, "Windows directory:", 7, orUnknown(windows)},
        {12, "Current directory:", 9, orUnknown(QDir::toNativeSeparators(currentFolder))},
    };
    // Starts again for the second frame, because positions are relative to the parent of the
    // labels.
    top = 330;
    for (const Line& l : environment) {
        label(controlName("Label1", l.caption), QString::fromLatin1(l.text),
              at(120, top, 1950, 255), frame2);
        auto* status =
            label(controlName("lblStatus", l.status), l.value, at(2100, top, 4050, 255), frame2);
        status->setToolTip(l.value); // a long path is cut at the frame's edge
        top += 345;
    }

    auto* ok = named<QPushButton>("cmdOkay", QStringLiteral("&OK"), this);
    ok->setGeometry(at(5160, 4110, 1215, 390));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    CenterForm(this);
}

QString AboutBox::labelText(const QString& name) const {
    const auto* l = findChild<QLabel*>(name);
    // An unknown name and a label without text both give an empty string.
    return l ? l->text() : QString();
}

void CenterForm(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The screen's own offset is added so that the window stays on its screen when there are
    // several. On a 1920 by 1080 screen at the origin, a 433 by 309 window goes to 743, 385.
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

// Grows the window from its centre to its present geometry in 60 steps. Returns null when there is
// nothing to animate; otherwise the animation deletes itself when it stops, so the pointer must
// not be kept beyond that.
QAbstractAnimation* ExplodeWindow(QWidget* window, int milliseconds) {
    const QRect full = window->geometry();
    if (full.isEmpty() || milliseconds <= 0)
        return nullptr;
    const QSize fixedMin = window->minimumSize();
    const QSize fixedMax = window->maximumSize();
    // A fixed-size window has its minimum equal to its full size and could not shrink until this
    // is lowered. The maximum can stay, as no step exceeds the full size.
    window->setMinimumSize(1, 1);
    auto* grow = new QVariantAnimation(window);
    grow->setStartValue(1);
    grow->setEndValue(60);
    grow->setDuration(milliseconds);
    const auto showStep = [window, full](int i) {
        // Adding 30 rounds to the nearest pixel: a width of 433 gives 7 at step 1 and exactly 433
        // at step 60. At least one pixel is kept so that the rectangle is never empty.
        QRect r(0, 0, std::max(1, (full.width() * i + 30) / 60),
                std::max(1, (full.height() * i + 30) / 60));
        r.moveCenter(full.center());
        window->setGeometry(r);
    };
    // Applied at once, so the window is already small before the event loop runs the animation.
    showStep(1);
    QObject::connect(grow, &QVariantAnimation::valueChanged, window,
                     [showStep](const QVariant& step) { showStep(step.toInt()); });
    QObject::connect(grow, &QVariantAnimation::finished, window,
                     [window, full, fixedMin, fixedMax] {
                         // The limits saved at the start are put back, then the exact geometry, so
                         // that no rounding from centring remains.
                         window->setMinimumSize(fixedMin);
                         window->setMaximumSize(fixedMax);
                         window->setGeometry(full);
                     });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
    return grow;
}

AboutBox* ShowAboutBox(QWidget* parent, const platform::SystemInfoSource& source,
                       const QString& windowsFolder) {
    auto* box = new AboutBox(source.read(), windowsFolder, QDir::currentPath(), parent);
    // The constructor has already sized and centred the box, so the animation finds its final
    // geometry.
    box->show();
    ExplodeWindow(box);
    return box;
}
