// The game window `TSpaceFrm`: menus, panels and the playfield. It drives the game's
// tick from its 150 ms timer, turns keys and mouse into the game's requests and shows the
// pictures the game composes.
#pragma once

#include "game.h"
#include "media_sound_player.h"
#include "playfield_painter.h"
#include "seeded_random.h"
#include "sound_player.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class PlayfieldView;
class TAboutBox;
class TCustomize;
class THighScores;

// What the window is built with; tests give their own seed and resources.
struct SpaceFrmSetup {
    std::uint32_t seed = SeededRandom::clockSeed();
    QString bitmapPrefix = TSprite::defaultPrefix();
    SoundPlayerFactory soundPlayers = &MediaSoundPlayer::create;
};

class TSpaceFrm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTickMilliseconds = 150;
    static constexpr auto kHelpFile = "C:\\KORVANDA\\KORVANDA.HLP";

    explicit TSpaceFrm(const SpaceFrmSetup& setup = {}, QWidget* parent = nullptr);
    ~TSpaceFrm() override;

    Game& game() { return m_game; }
    // True once the first activation has loaded the sprites and started a game.
    bool prepared() const { return m_prepared; }
    QTimer* timer() const { return Timer1; }
    const QImage& playfieldPicture() const;
    const QString& currentFolder() const { return CurrentFolder; }
    bool soundAvailable() const { return SoundAvailable; }
    THighScores* highScores() const { return HighScores; }
    TCustomize* customize() const { return Customize; }

    // The one-time preparation of the first activation (runs once).
    void FormActivate();
    // A new game, when the sprites exist.
    void NewGame();
    // One game tick; never runs inside another.
    void Timer1Timer();

    // Menu and button handlers.
    void NewClick();
    void btnNewClick();
    void Exit1Click();
    void PauseClick();
    void HighClick();
    void AboutClick();
    void HelpTopicsClick();
    void SoundClick();
    void Difficult1Click();
    void Difficult2Click();
    void Difficult3Click();
    void Customize1Click();

    // Input (the key hook sees the keys of every window of the program).
    bool KeyMessageHook(int key);
    void FormKeyUp();
    void imgSpaceMouseDown(Qt::MouseButton button);
    void imgSpaceMouseUp(Qt::MouseButton button);
    void imgSpaceMouseMove(int x);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void setDifficulty(int level);
    void updateCommands();
    void loadSprites();
    void FormClose();
    void OpenSounds();
    void PlayEffect(int sound);
    void CheckHighScore();

    void DrawStarfield();
    void ClearWorkBuffer();
    void PresentWorkBuffer();
    void DrawEarthDamage();
    void DrawShipDamage();
    void ShowShips();

    SpaceFrmSetup m_setup;
    SeededRandom m_random;
    Game m_game;
    SpriteSet m_sprites;
    bool m_activated = false;
    bool m_prepared = false;
    bool m_inTick = false;
    bool m_closed = false;
    bool m_scoreOffered = false; // this game's score has gone to the high-score table
    bool SoundAvailable = false;
    QString CurrentFolder;
    std::optional<int> m_warpLandingX; // where our own pointer jump lands

    QImage imgBack; // the star field
    QImage imgWork; // where each tick composes its picture
    QImage m_earthDamageBar;
    QImage m_shipDamageBar;

    QFrame* Panel1 = nullptr;
    PlayfieldView* imgSpace = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* pnlEDamage = nullptr;
    QLabel* imgDamage = nullptr;
    QLabel* lblDamage = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Life[4] = {};
    QFrame* pnlShipDamage = nullptr;
    QLabel* imgShipDamage = nullptr;
    QLabel* lblShipDamage = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnNew = nullptr;
    QTimer* Timer1 = nullptr;

    QMenu* GameMenu = nullptr;
    QAction* New = nullptr;
    QAction* High = nullptr;
    QAction* Pause = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* OptionMenu = nullptr;
    QMenu* Difficulty1 = nullptr;
    QAction* Difficult[3] = {};
    QAction* Customize1 = nullptr;
    QAction* Sound = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpTopics = nullptr;
    QAction* About = nullptr;

    std::unique_ptr<SoundPlayer> MediaPlayer[4];
    THighScores* HighScores = nullptr;
    TAboutBox* AboutBox = nullptr;
    TCustomize* Customize = nullptr;
};
