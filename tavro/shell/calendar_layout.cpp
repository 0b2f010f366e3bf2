// Building the main window's controls, area by area.

#include "shell/calendar_window.h"
#include "shell/common.h"
#include "shell/controls.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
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
    auto* dialer = toolButton("TButton3", QStringLiteral("Dialer"), "call-start");
    connect(dialer, &QToolButton::clicked, this, [this] { ShowView(Dialer); });
    row->addWidget(exit);
    row->addWidget(setup);
    row->addWidget(dialer);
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
        row->addWidget(tab);
    }
    Label9 = strip->findChild<QLabel*>(QStringLiteral("Label9"));
    Label14 = strip->findChild<QLabel*>(QStringLiteral("Label14"));
    Label13 = strip->findChild<QLabel*>(QStringLiteral("Label13"));
    row->addStretch();
    Image4 = named<QLabel>("Image4");
    Image4->setPixmap(QIcon::fromTheme(QStringLiteral("document-open")).pixmap(16, 16));
    if (Image4->pixmap().isNull())
        Image4->setText(QStringLiteral("\u2630"));
    Image4->setToolTip(QStringLiteral("Use this as a handle for the Planner or P.I.M."));
    row->addWidget(Image4);
    return strip;
}

QWidget* Calendar::buildPlannerView() {
    auto* panel = named<QWidget>("plannerView");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QHBoxLayout;
    // Label7 is the caption's shadow, lying under Label6 as in the old layout.
    Label6 = named<QLabel>("Label6", QStringLiteral("Daily Planner:"));
    Label7 = named<QLabel>("Label7", QStringLiteral("Daily Planner:"));
    Label7->setStyleSheet(QStringLiteral("color: transparent"));
    Label1 = named<QLabel>("Label1");
    auto* caption = new QGridLayout;
    caption->addWidget(Label7, 0, 0);
    caption->addWidget(Label6, 0, 0);
    heading->addLayout(caption);
    heading->addStretch();
    heading->addWidget(Label1);
    column->addLayout(heading);
    Text1 = named<QPlainTextEdit>("Text1");
    column->addWidget(Text1, 1);
    return panel;
}

QWidget* Calendar::buildPimView() {
    auto* panel = named<QWidget>("pimView");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    Picture2 = named<QWidget>("Picture2");
    auto* tools = new QHBoxLayout(Picture2);
    tools->setContentsMargins(0, 0, 0, 0);
    TButton26 = toolButton("TButton26", QStringLiteral("Yellow Pages"), "x-office-address-book");
    TButton27 = toolButton("TButton27", QStringLiteral("White Pages"), "address-book-new");
    TButton30 = toolButton("TButton30", QString(), "edit-find", QStringLiteral("?"));
    tools->addWidget(TButton26);
    tools->addWidget(TButton27);
    tools->addWidget(TButton30);
    tools->setSpacing(0);
    tools->addStretch();
    grid->addWidget(Picture2, 0, 0, 1, 2);

    // The book shown, and the button for the others at the same company.
    auto* book = new QHBoxLayout;
    Label18 = named<QLabel>("Label18", QStringLiteral("Yellow Pages"));
    Label19 = named<QLabel>("Label19", QStringLiteral("White Pages"));
    Command26 = named<QPushButton>("Command26", QStringLiteral("Company"));
    book->addWidget(Label18);
    book->addWidget(Label19);
    book->addStretch();
    book->addWidget(Command26);
    grid->addLayout(book, 1, 0, 1, 2);

    List1 = named<QListWidget>("List1");
    grid->addWidget(List1, 2, 0);
    Picture4 = named<QWidget>("Picture4");
    auto* rolodex = new QGridLayout(Picture4);
    rolodex->setContentsMargins(0, 0, 0, 0);
    rolodex->setSpacing(0);
    for (int i = 0; i < 27; ++i) {
        const QString caption = i < 26 ? QString(QChar(u'A' + i)) : QStringLiteral("#");
        auto* letter = named<QPushButton>(controlName("Command23", i), caption);
        letter->setFixedSize(22, 18);
        rolodex->addWidget(letter, i % 14, i / 14);
    }
    grid->addWidget(Picture4, 2, 1);
    Label17 = named<QLabel>("Label17");
    Label17->setWordWrap(true);
    Label17->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(Label17, 3, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return panel;
}

QWidget* Calendar::buildDialerView() {
    auto* panel = named<QWidget>("dialerView");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    Label21 = named<QLabel>("Label21", QStringLiteral("Phone Dialer"));
    column->addWidget(Label21);
    Label16 = named<QLabel>("Label16");
    Label16->setFrameShape(QFrame::Box);
    column->addWidget(Label16);
    Picture3 = named<QWidget>("Picture3");
    auto* keypad = new QGridLayout(Picture3);
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
    for (int i = 0; i < 12; ++i) {
        auto* key = named<QPushButton>(QStringLiteral("Command%1").arg(8 + i),
                                       QString::fromLatin1(keys[i]));
        keypad->addWidget(key, i / 3, i % 3);
    }
    column->addWidget(Picture3);
    auto* row = new QHBoxLayout;
    const std::array<std::pair<const char*, const char*>, 4> buttons = {
        std::pair{"Command20", "&Back"},
        {"Command21", "&Clear All"},
        {"Command22", "&Hang Up"},
        {"Command24", "&Send"}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        dialerButtons[i] =
            named<QPushButton>(buttons[i].first, QString::fromLatin1(buttons[i].second));
        row->addWidget(dialerButtons[i]);
    }
    column->addLayout(row);
    column->addStretch();
    return panel;
}

QWidget* Calendar::buildCalendarPanel() {
    auto* panel = named<QWidget>("calendarPanel");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* heading = new QHBoxLayout;
    auto* today = named<QPushButton>("Command1", QStringLiteral("&Today"));
    today->setToolTip(QStringLiteral("Brings Calendar to Today"));
    heading->addWidget(today);
    TextMonth = named<QLabel>("TextMonth");
    Yr = named<QLabel>("Yr");
    {
        QFont f = TextMonth->font();
        f.setPointSize(12);
        TextMonth->setFont(f);
        QPalette red = TextMonth->palette();
        red.setColor(QPalette::WindowText, QColor(128, 0, 0));
        TextMonth->setPalette(red);
        QPalette blue = Yr->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
        Yr->setPalette(blue);
    }
    Mnth = named<QLabel>("Mnth");
    Mnth->hide();
    Label3 = named<QLabel>("Label3");
    Label3->hide();
    auto* title = new QVBoxLayout;
    title->setSpacing(0);
    title->addWidget(TextMonth, 0, Qt::AlignHCenter);
    title->addWidget(Yr, 0, Qt::AlignHCenter);
    heading->addStretch();
    heading->addLayout(title);
    heading->addWidget(Mnth);
    heading->addWidget(Label3);
    heading->addStretch();
    // Month arrows above, year arrows below, back on the left.
    auto* arrows = new QGridLayout;
    arrows->setSpacing(0);
    const std::array<std::tuple<const char*, const char*, const char*>, 4> arrowButtons = {
        std::tuple{"Command5", "\u2039", "Back Month"},
        {"Command4", "\u203a", "Advance Month"},
        {"Command7", "\u00ab", "Back Year"},
        {"Command6", "\u00bb", "Advance Year"}};
    for (int i = 0; i < 4; ++i) {
        const auto& [name, glyph, tip] = arrowButtons[i];
        auto* b = named<QToolButton>(name);
        b->setText(QString::fromUtf8(glyph));
        b->setToolTip(QString::fromLatin1(tip));
        b->setFixedSize(18, 18);
        arrows->addWidget(b, i / 2, i % 2);
    }
    heading->addLayout(arrows);
    column->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    const char* weekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    // The headings keep their old names: Label2 (8), (7), then (9) to (13).
    const int headingIndex[] = {8, 7, 9, 10, 11, 12, 13};
    for (int c = 0; c < 7; ++c) {
        auto* l =
            named<QLabel>(controlName("Label2", headingIndex[c]), QString::fromLatin1(weekdays[c]));
        l->setAlignment(Qt::AlignCenter);
        if (c == 0 || c == 6) {
            QPalette red = l->palette();
            red.setColor(QPalette::WindowText, QColor(128, 0, 0));
            l->setPalette(red);
        }
        grid->addWidget(l, 0, c);
    }
    for (int i = 0; i < 42; ++i) {
        DAYs[i] = named<QPushButton>(controlName("DAYs", i));
        DAYs[i]->setFixedSize(28, 20);
        grid->addWidget(DAYs[i], 1 + i / 7, i % 7);
    }
    column->addLayout(grid);

    auto* months = new QHBoxLayout;
    months->setSpacing(0);
    const char* initials = "JFMAMJJASOND";
    for (int m = 0; m < 12; ++m) {
        auto* b = named<QPushButton>(controlName("Command3", m), QString(QChar(initials[m])));
        b->setFixedSize(17, 21);
        months->addWidget(b);
    }
    months->addStretch();
    column->addLayout(months);
    return panel;
}

QWidget* Calendar::buildEditor() {
    auto* panel = named<QWidget>("editorPanel");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    Label4 = named<QLabel>("Label4", QStringLiteral("Scrivlet - Untitled"));
    column->addWidget(Label4);
    Text4 = named<QPlainTextEdit>("Text4");
    column->addWidget(Text4, 1);
    return panel;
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
