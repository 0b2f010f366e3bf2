/*
 * Builds the game's main window and ties menus, mouse, timer, sounds and dialogs to one game
 * object. The constructor makes the controls, menus, timer and dialogs; the first show then queues
 * FormActivate to run from the event loop. Menu and button handlers run inside the exception
 * guard, and the menu handlers set their own check marks. The m_prepared flag decides whether a
 * game can be started or resumed. Closing stops the timer, closes the players, frees the sprites
 * and clears that flag.
 */
#include "space_form.h"

#include "about_box.h"
#include "customize_dialog.h"
#include "error_handler.h"
#include "high_scores_dialog.h"
#include "message_dialog.h"
#include "playfield_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The controls are placed by fixed pixel positions within this area, so a change of size means
// moving them too: the lowest panel ends at 409 + 25 = 434.
constexpr int kClientWidth = 602;
constexpr int kClientHeight = 434;

// The object name lets findChild reach the control at run time; the parent owns the frame and
// deletes it.
QFrame* panel(QWidget* parent, const char* name, QRect geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

QLabel* captionPanel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
                     Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setAutoFillBackground(true); // panels hide what lies under them
    return label;
}

// Create it after the image label it covers: later siblings lie on top, and the caption would
// otherwise be hidden. It lets mouse events through to what lies beneath.
QLabel* barCaption(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Gives thirteen lines: six with a single space, six with " 0" and an empty last one, so the
// joined text ends in a line break.
QStringList defaultHighScoreLines() {
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral(" ");
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral(" 0");
    lines << QString();
    return lines;
}

} // namespace

// The game is built on m_random, so the class has to declare m_random first: members are
// initialised in the order of declaration, not in the order written here.
TSpaceFrm::TSpaceFrm(const SpaceFrmSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_setup(setup), m_random(setup.seed), m_game(m_random) {
    setObjectName(QStringLiteral("SpaceFrm"));
    setWindowTitle(QStringLiteral("Astrovel"));
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/ICON.png")));
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(13);
    setFont(arial);

    createControls();
    createMenus();
    // Ties the window to its size hint, which follows from the client's fixed size and the menu
    // bar, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Needs both calls above, since it uses the button from createControls and the actions from
    // createMenus.
    updateCommands();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; no tick comes until something starts the timer.
    Timer1->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TSpaceFrm::Timer1Timer);

    HighScores = new THighScores(m_game.state(), this);
    AboutBox = new TAboutBox(this);
    Customize = new TCustomize(m_game.state(), this);
    // Effects raised inside the game arrive here as numbers and are passed to PlayEffect.
    m_game.setEffectPlayer([this](int sound) { PlayEffect(sound); });

    // FormCreate: the key hook sees the keys of every window of the program.
    qApp->installEventFilter(this);

    // There may be no screen at all, and then the window keeps its default place. Only the client
    // size is centred: on a free area of 1920 x 1080 at the origin the centre is (959, 539) and
    // the window goes to (658, 322).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

TSpaceFrm::~TSpaceFrm() {
    // qApp is null once the application object is gone, which is the case if the window outlives
    // it.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Creation order matters where controls overlap, because later siblings lie on top of earlier
// ones.
void TSpaceFrm::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    Panel1 = panel(client, "Panel1", QRect(8, 0, 585, 401));
    Panel1->setLineWidth(2);
    imgSpace = new PlayfieldView(Panel1);
    imgSpace->setObjectName(QStringLiteral("imgSpace"));
    // The margin is 8 pixels on each side: a playfield of 569 x 385 fills the 585 x 401 panel
    // exactly.
    imgSpace->setGeometry(8, 8, m_game.width(), m_game.height());
    connect(imgSpace, &PlayfieldView::mousePressed, this, &TSpaceFrm::imgSpaceMouseDown);
    connect(imgSpace, &PlayfieldView::mouseReleased, this, &TSpaceFrm::imgSpaceMouseUp);
    connect(imgSpace, &PlayfieldView::mouseMoved, this, &TSpaceFrm::imgSpaceMouseMove);
    // The playfield holds the keyboard focus, so that the menu bar, which takes it while
    // Alt works the menu, hands it back when the menu is left; otherwise every later
    // letter would still open a menu.
    imgSpace->setFocusPolicy(Qt::StrongFocus);
    imgSpace->setFocus();

    // Not used by any code; it lies under the ships panel.
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(464, 412, 9, 17);
    Edit1->setFrame(false);
    Edit1->setFocusPolicy(Qt::NoFocus);

    pnlEDamage = panel(client, "pnlEDamage", QRect(8, 408, 108, 25));
    imgDamage = new QLabel(pnlEDamage);
    imgDamage->setObjectName(QStringLiteral("imgDamage"));
    imgDamage->setGeometry(4, 3, 100, 20);
    lblDamage =
        barCaption(pnlEDamage, "lblDamage", QRect(12, 4, 83, 16), QStringLiteral("Earth Damage"));

    pnlScore = captionPanel(client, "pnlScore", QRect(240, 408, 97, 25), QStringLiteral("Score: 0"),
                            Qt::AlignCenter);

    Panel2 = captionPanel(client, "Panel2", QRect(344, 408, 145, 25), QStringLiteral(" Ships :"),
                          Qt::AlignLeft | Qt::AlignVCenter);
    Panel2->setToolTip(QStringLiteral("Ships remaining."));
    const QPixmap ship(QStringLiteral(":/bitmaps/LIFE.png"));
    // The icons start at x = 48, 72, 96 and 120; the last ends at 140, inside the 145-pixel panel.
    // They stay hidden until a ship count is shown.
    for (int i = 0; i < 4; ++i) {
        Life[i] = new QLabel(Panel2);
        Life[i]->setObjectName(QStringLiteral("Life%1").arg(i + 1));
        Life[i]->setGeometry(48 + 24 * i, 2, 20, 20);
        Life[i]->setPixmap(ship);
        Life[i]->hide();
    }
    Life[0]->setToolTip(QStringLiteral("Ships remaining"));
    Life[1]->setToolTip(QStringLiteral("Ships remaining"));

    pnlShipDamage = panel(client, "pnlShipDamage", QRect(124, 409, 108, 25));
    imgShipDamage = new QLabel(pnlShipDamage);
    imgShipDamage->setObjectName(QStringLiteral("imgShipDamage"));
    imgShipDamage->setGeometry(4, 3, 100, 20);
    lblShipDamage = barCaption(pnlShipDamage, "lblShipDamage", QRect(12, 4, 78, 16),
                               QStringLiteral("Ship Damage"));

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(368, 24, 201, 65);
    // Disabled and hidden, so it holds its text without the player seeing or editing it.
    Memo1->setEnabled(false);
    Memo1->hide();
    Memo1->setPlainText(defaultHighScoreLines().join(QLatin1Char('\n')));

    btnNew = new QPushButton(QStringLiteral("&New Game"), client);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setGeometry(496, 408, 97, 25);
    btnNew->setToolTip(QStringLiteral("Click here to start."));
    // A click must not take the focus from the playfield: a focused button is pressed by the space
    // bar, which is also the key that fires.
    btnNew->setFocusPolicy(Qt::NoFocus);
    // Runs inside the guard because Qt does not support exceptions thrown out of a slot into its
    // event loop.
    connect(btnNew, &QPushButton::clicked, this,
            [this] { TExceptionHandler::guard([&] { btnNewClick(); }); });

    // Same size as the two image labels above. A new QImage has undefined pixels, so both bars are
    // drawn straight away.
    m_earthDamageBar = QImage(100, 20, QImage::Format_RGB32);
    m_shipDamageBar = QImage(100, 20, QImage::Format_RGB32);
    DrawEarthDamage();
    DrawShipDamage();
}

void TSpaceFrm::createMenus() {
    // Adds one menu entry and connects it to a member function of this window. The handler is a
    // template parameter, so it can be passed as a plain member pointer.
    auto action = [this](QMenu* menu, const char* name, const QString& caption, auto handler,
                         bool checkable = false) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(checkable);
        // For a click on an unchecked Pause, Qt checks it, this clears it again and PauseClick
        // then checks it for good. A handler called directly, without a click, thus flips the mark
        // just the same.
        connect(item, &QAction::triggered, this, [this, item, handler] {
            // The handlers set their own check marks: undo the flip Qt has already made.
            if (item->isCheckable())
                item->setChecked(!item->isChecked());
            TExceptionHandler::guard([&] { (this->*handler)(); });
        });
        return item;
    };

    GameMenu = menuBar()->addMenu(QStringLiteral("&Game"));
    GameMenu->setObjectName(QStringLiteral("GameMenu"));
    New = action(GameMenu, "New", QStringLiteral("&New Game"), &TSpaceFrm::NewClick);
    New->setShortcut(Qt::Key_F2);
    High = action(GameMenu, "High", QStringLiteral("H&igh Scores..."), &TSpaceFrm::HighClick);
    GameMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    Pause = action(GameMenu, "Pause", QStringLiteral("&Pause"), &TSpaceFrm::PauseClick, true);
    Pause->setShortcut(Qt::Key_F3);
    Exit1 = action(GameMenu, "Exit1", QStringLiteral("E&xit"), &TSpaceFrm::Exit1Click);

    OptionMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    OptionMenu->setObjectName(QStringLiteral("OptionMenu"));
    Difficulty1 = OptionMenu->addMenu(QStringLiteral("&Difficulty"));
    Difficulty1->setObjectName(QStringLiteral("Difficulty1"));
    Difficult[0] = action(Difficulty1, "Difficult1", QStringLiteral("&Beginner"),
                          &TSpaceFrm::Difficult1Click, true);
    Difficult[1] = action(Difficulty1, "Difficult2", QStringLiteral("&Intermediate"),
                          &TSpaceFrm::Difficult2Click, true);
    Difficult[2] = action(Difficulty1, "Difficult3", QStringLiteral("&Advanced"),
                          &TSpaceFrm::Difficult3Click, true);
    // Marks the entry only and starts no game, unlike a call to setDifficulty.
    Difficult[0]->setChecked(true);
    Customize1 = action(OptionMenu, "Customize1", QStringLiteral("&Customize..."),
                        &TSpaceFrm::Customize1Click);
    Sound = action(OptionMenu, "Sound", QStringLiteral("&Sound"), &TSpaceFrm::SoundClick, true);
    // Set before the sound files have been tried.
    Sound->setChecked(true);

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpTopics =
        action(HelpMenu, "HelpTopics", QStringLiteral("Help &Topics"), &TSpaceFrm::HelpTopicsClick);
    HelpTopics->setShortcut(Qt::Key_F1);
    HelpMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    About = action(HelpMenu, "About", QStringLiteral("&About Astrovel..."), &TSpaceFrm::AboutClick);
}

// Commands that start the game wait until its sprites exist.
void TSpaceFrm::updateCommands() {
    New->setEnabled(m_prepared);
    btnNew->setEnabled(m_prepared);
    Pause->setEnabled(m_prepared);
}

void TSpaceFrm::NewClick() {
    NewGame();
}
void TSpaceFrm::btnNewClick() {
    NewGame();
}
void TSpaceFrm::Exit1Click() {
    close();
}

// Flips the mark, then makes the timer follow it: ticks run only when the mark is off and the game
// is prepared. Before preparation the timer stays stopped either way.
void TSpaceFrm::PauseClick() {
    Pause->setChecked(!Pause->isChecked());
    if (m_prepared && !Pause->isChecked())
        Timer1->start();
    else
        Timer1->stop();
}

void TSpaceFrm::HighClick() {
    HighScores->exec();
}

void TSpaceFrm::AboutClick() {
    AboutBox->exec();
}

void TSpaceFrm::HelpTopicsClick() {
    MessageDialog::show(this,
                        QStringLiteral("The help file %1 is not available on this system.")
                            .arg(QString::fromLatin1(kHelpFile)),
                        QStringLiteral("Astrovel"), MessageDialog::Type::Information);
}

// The mark can stay on only while the sound files are available; otherwise each click ends with it
// off.
void TSpaceFrm::SoundClick() {
    Sound->setChecked(!Sound->isChecked());
    if (!SoundAvailable)
        Sound->setChecked(false);
}

// Takes a level from 1 to 3 and marks the entry at level - 1, so level 2 checks Difficult[1] and
// clears the other two. The new level always begins a new game, so the one in progress is lost.
void TSpaceFrm::setDifficulty(int level) {
    Timer1->stop();
    m_game.state().Difficulty = static_cast<std::int16_t>(level);
    for (int i = 0; i < 3; ++i)
        Difficult[i]->setChecked(i == level - 1);
    NewGame();
}

void TSpaceFrm::Difficult1Click() {
    setDifficulty(1);
}
void TSpaceFrm::Difficult2Click() {
    setDifficulty(2);
}
void TSpaceFrm::Difficult3Click() {
    setDifficulty(3);
}

void TSpaceFrm::Customize1Click() {
    Customize->exec();
}

void TSpaceFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Queued, so that activation runs from the event loop after the show has been handled and not
    // inside it. Once m_activated is set, later shows queue nothing.
    if (!m_activated)
        QMetaObject::invokeMethod(
            this, [this] { TExceptionHandler::guard([&] { FormActivate(); }); },
            Qt::QueuedConnection);
}

// The event is accepted after the clean-up, so nothing in FormClose can ask to keep the window
// open.
void TSpaceFrm::closeEvent(QCloseEvent* event) {
    TExceptionHandler::guard([&] { FormClose(); });
    event->accept();
}

// Does its work once. The flag is set before anything is released, so a second close event, even
// one arriving during the clean-up, returns at once.
void TSpaceFrm::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    // Stopped before the sprites are freed, so that no further tick tries to draw with them.
    Timer1->stop();
    // When a sound file failed to open, no player is touched here, not even those that did open.
    if (SoundAvailable)
        for (int k = 3; k >= 0; --k)
            MediaPlayer[k]->close();
    // Sprites go in the reverse order of their creation.
    for (SpriteId id : {SpriteId::SHIP, SpriteId::KABOOM, SpriteId::ROID1C, SpriteId::ROID1B,
                        SpriteId::ROID1A, SpriteId::EARTH})
        m_sprites[static_cast<int>(id)].reset();
    // With the sprites gone, this disables New and Pause, so no command can start the game again.
    m_prepared = false;
    updateCommands();
}
