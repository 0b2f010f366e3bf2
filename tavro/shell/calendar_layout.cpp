// Building the main window's controls, area by area.

#include "books/dialer_view.h"
#include "books/pim_view.h"
#include "books/scrivlet_view.h"
#include "core/controls.h"
#include "shell/calendar_window.h"
#include "shell/common.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

void Calendar::createActions() {
    twentyfourhr = new QAction(QStringLiteral("&24 Hour Clock"), this);
    twentyfourhr->setObjectName(QStringLiteral("twentyfourhr"));
    twentyfourhr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    twentyfourhr->setCheckable(true);
    twentyfourhr->setChecked(true);

    exitmnu = new QAction(QStringLiteral("E&xit"), this);
    exitmnu->setObjectName(QStringLiteral("exitmnu"));
    exitmnu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exitmnu, &QAction::triggered, this, &Calendar::exitProgram);

    Setupmnu = new QAction(QStringLiteral("&Setup PIM"), this);
    Setupmnu->setObjectName(QStringLiteral("Setupmnu"));
    Setupmnu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    connect(Setupmnu, &QAction::triggered, this, &Calendar::showSetup);

    offmnu = new QAction(QStringLiteral("Turn Tool Tips &Off"), this);
    offmnu->setObjectName(QStringLiteral("offmnu"));
    offmnu->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
    offmnu->setCheckable(true);
    offmnu->setChecked(true);
}

void Calendar::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("filmnu"));
    file->addAction(twentyfourhr);
    file->addSeparator();
    file->addAction(exitmnu);

    QMenu* pim = menuBar()->addMenu(QStringLiteral("PI&M"));
    pim->setObjectName(QStringLiteral("pimmnu"));
    pim->addAction(pim_->addEntryAction());
    pim->addAction(pim_->changeEntryAction());
    pim->addAction(Setupmnu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("hlpmnu"));
    help->addAction(offmnu);

    // The quick-entry menu pops up over the planner; it is not in the menu bar.
    Chmenu = new QMenu(QStringLiteral("CH"), this);
    Chmenu->setObjectName(QStringLiteral("Chmenu"));
    const std::pair<const char*, const char*> quickEntries[] = {{"schedmnu", "&Schedule Meeting"},
                                                                {"meetmnu", "&Meeting"},
                                                                {"Callmnu", "&Call"},
                                                                {"lunchmnu", "&Lunch With"},
                                                                {"dinmnu", "&Dinner With"},
                                                                {"aptmnu", "&Appointment With"},
                                                                {"vismnu", "&Visit"},
                                                                {"gomnu", "&Go With"},
                                                                {"othmnu", "&Other (you specify)"}};
    for (const auto& [name, caption] : quickEntries)
        Chmenu->addAction(QString::fromLatin1(caption))->setObjectName(QString::fromLatin1(name));
}

QWidget* Calendar::buildToolBar() {
    auto* bar = named<QWidget>("toolBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    auto* exit = toolButton("TButton2", QStringLiteral("Exit"), "application-exit");
    connect(exit, &QToolButton::clicked, this, &Calendar::exitProgram);
    auto* setup = toolButton("TButton20", QStringLiteral("P.I.M. Setup"), "preferences-system");
    connect(setup, &QToolButton::clicked, this, &Calendar::showSetup);
    // The second tool bar carries the same setup button.
    auto* setup2 = toolButton("TButton38", QStringLiteral("P.I.M. Setup"), "preferences-system");
    connect(setup2, &QToolButton::clicked, this, &Calendar::showSetup);
    TButton3 = toolButton("TButton3", QStringLiteral("Dialer"), "call-start");
    connect(TButton3, &QToolButton::clicked, this, [this] { ShowView(Dialer); });
    row->addWidget(exit);
    row->addWidget(setup);
    row->addWidget(TButton3);
    row->addStretch();
    row->addWidget(setup2);
    return bar;
}

QWidget* Calendar::buildTabs() {
    auto* strip = named<QWidget>("tabStrip");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const std::array<std::pair<const char*, const char*>, 3> labels = {
        std::pair{"Label9", "Label10"}, {"Label14", "Label15"}, {"Label13", "Label12"}};
    const std::array<const char*, 3> captions = {"Planner", "P.I.M.", "Dialer"};
    std::array<QLabel*, 3> tabLabels{};
    for (int i = 0; i < 3; ++i) {
        auto* tab = named<QFrame>(controlName("Picture1", i));
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        tab->setMouseTracking(true);
        tab->installEventFilter(this);
        auto* stack = new QGridLayout(tab);
        stack->setContentsMargins(6, 2, 6, 2);
        // The inert second label lies under the caption, as a shadow.
        auto* shadow = named<QLabel>(labels[i].second, QString::fromLatin1(captions[i]));
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
        shadow->setStyleSheet(QStringLiteral("color: transparent"));
        auto* caption = named<QLabel>(labels[i].first, QString::fromLatin1(captions[i]));
        caption->setMouseTracking(true);
        caption->installEventFilter(this);
        stack->addWidget(shadow, 0, 0, Qt::AlignCenter);
        stack->addWidget(caption, 0, 0, Qt::AlignCenter);
        Picture1[i] = tab;
        tabLabels[i] = caption;
        row->addWidget(tab);
    }
    Label9 = tabLabels[0];
    Label14 = tabLabels[1];
    Label13 = tabLabels[2];
    // The dialer's second Hang Up stands above the views, so that a call placed from the
    // P.I.M. view can be ended there.
    row->addWidget(dialer_->secondHangUpButton());
    row->addStretch();
    Image4 = named<QLabel>("Image4");
    Image4->setPixmap(QIcon::fromTheme(QStringLiteral("document-open")).pixmap(16, 16));
    if (Image4->pixmap().isNull())
        Image4->setText(QStringLiteral("\u2630"));
    Image4->setToolTip(QStringLiteral("Use this as a handle for the Planner or P.I.M."));
    row->addWidget(Image4);
    return strip;
}

QWidget* Calendar::buildEditor() {
    editorPanel_ = named<QWidget>("editorPanel");
    auto* column = new QVBoxLayout(editorPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(editor_, 1);
    return editorPanel_;
}

QWidget* Calendar::buildStatusBar() {
    auto* bar = named<QWidget>("statusBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 2);
    Label5 = named<QLabel>("Label5", QStringLiteral("Tavelin"));
    Label5->setFrameShape(QFrame::Panel);
    Label5->setFrameShadow(QFrame::Sunken);
    Label5->setMinimumWidth(100);
    row->addWidget(Label5, 1);
    Label8 = named<QLabel>("Label8");
    Label8->setFrameShape(QFrame::Panel);
    Label8->setFrameShadow(QFrame::Sunken);
    row->addWidget(Label8);
    Label20 = named<QLabel>("Label20");
    Label20->setFrameShape(QFrame::Panel);
    Label20->setFrameShadow(QFrame::Sunken);
    row->addWidget(Label20);
    auto* printer = named<QLabel>("Image8");
    printer->setPixmap(QIcon::fromTheme(QStringLiteral("printer")).pixmap(16, 16));
    printer->hide();
    row->addWidget(printer);
    auto* trash = named<QLabel>("Image2");
    trash->setPixmap(QIcon::fromTheme(QStringLiteral("user-trash")).pixmap(16, 16));
    if (trash->pixmap().isNull())
        trash->setText(QStringLiteral("\u2672"));
    row->addWidget(trash);
    return bar;
}
