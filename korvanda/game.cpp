/*
 * Advances the game tick by tick and returns each tick as a list of drawing operations. Options
 * come first, since NewGame reads them while it fills the slot arrays; then each tick reads the
 * Turn and Thrust requests from the shared GameState. The ship moves before missiles and
 * asteroids, which are tested against its new position. A slot's own value marks it as idle: life
 * 0 for a missile, kFreeRoid for an asteroid, an x below -50 for an explosion. Random numbers are
 * drawn in a fixed order, so reordering the draws changes a seeded replay.
 */
#include "game.h"

#include "rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Expressions are worked out in double and stored as float, the way the FPU of the
// original computed in extended precision and stored Single values.

namespace {

float limit(double value, float bound) {
    return std::clamp(static_cast<float>(value), -bound, bound);
}

float length(double dx, double dy) {
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// A distance that is only compared, never stored, keeps the FPU's extended precision.
long double distance(long double dx, long double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

DrawOp line(int x1, int y1, int x2, int y2, Rgb colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.colour = colour;
    return op;
}

DrawOp sprite(SpriteId id, int frame, int frameHeight, int x, int y) {
    DrawOp op;
    op.kind = DrawOp::Kind::Sprite;
    op.sprite = id;
    op.frame = frame;
    op.frameHeight = frameHeight;
    op.x1 = x, op.y1 = y;
    return op;
}

DrawOp ellipse(int x1, int y1, int x2, int y2, Rgb colour) {
    DrawOp op = line(x1, y1, x2, y2, colour);
    op.kind = DrawOp::Kind::Ellipse;
    return op;
}

// Both tables are indexed by RoidSize, from 0 for the largest to 2 for the smallest; free slots
// must be skipped before the lookup.
constexpr SpriteId kRoidSprites[3] = {SpriteId::ROID1A, SpriteId::ROID1B, SpriteId::ROID1C};
constexpr int kRoidFrameHeights[3] = {40, 20, 10};

// A new ship starts above the Earth, pointing up, drifting on its orbit when the ship
// feels gravity.
void placeShipAtStart(GameState& s) {
    // Heading 3 is an angle of almost exactly 0, so the ship faces right, the direction of its
    // starting drift.
    s.Heading = 3;
    s.ShipX = s.EarthX;
    s.ShipY = static_cast<float>(s.EarthY / 2.0 - 20.0);
    s.ShipDrawX = round16(s.ShipX);
    s.ShipDrawY = round16(s.ShipY);
    s.ShipVX = s.GravityShip ? 6.0f : 0.0f;
    s.ShipVY = 0.0f;
}

} // namespace

Game::Game(RandomSource& random, int width, int height)
    : m_random(random), m_width(width), m_height(height) {}

float Game::headingAngle(int heading) {
    // Headings lie 30 degrees apart. Heading 0 gives -90 degrees, which is up because y grows
    // downwards; heading 6 gives +90, straight down.
    return static_cast<float>(heading * 0.5235987L - 1.570796L);
}

void Game::playEffect(int sound) {
    // Codes in use: 1 for a launch, 2 for a hit on an asteroid or the Earth, 3 for a hit on the
    // ship, 4 for thrust.
    if (m_playEffect)
        m_playEffect(sound);
}

// Uses two draws for each star, 798 in all, so a call here shifts everything a seeded source
// delivers afterwards.
std::vector<StarPoint> Game::DrawStarfield() {
    std::vector<StarPoint> stars;
    stars.reserve(kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        StarPoint p;
        p.x = m_random.Random(m_width);
        p.y = m_random.Random(m_height);
        stars.push_back(p);
    }
    return stars;
}

void Game::SetDefaultOptions() {
    GameState& s = m_state;
    s.Difficulty = 1;
    s.Gravity = 3000.0f;
    s.ThrustFactor = 1.0f;
    s.EarthHurtsShip = false;
    s.GravityShip = true;
    s.GravityMissiles = true;
    s.GravityRoids = false;
}

void Game::NewGame() {
    GameState& s = m_state;
    s.MaxRoid = 12;
    // Difficulty 1 gives 4 ships and 2 opening asteroids, difficulty 3 gives 2 ships and 4
    // asteroids.
    s.Ships = static_cast<std::int16_t>(5 - s.Difficulty);
    s.RoidSlots = static_cast<std::int16_t>(s.Difficulty + 1);
    s.HighScoreEntry = false;
    s.EarthDamage = 0;
    s.ShipDamage = 0;
    s.Shield = false;
    s.Score = 0;
    s.EarthX = static_cast<float>(m_width / 2);
    s.EarthY = static_cast<float>(m_height / 2);
    placeShipAtStart(s);
    s.Turn = 0;
    s.Thrust = false;
    s.FireDelay = 0;
    // MaxRoid is the last index, not the count, so 13 slots are cleared. This must precede the
    // spawning below, which it would otherwise undo.
    for (int j = 0; j <= s.MaxRoid; ++j) {
        s.ImpactX[j] = kIdleExplosion;
        s.ImpactY[j] = kIdleExplosion;
        s.ImpactFrame[j] = 0;
        s.RoidSize[j] = kFreeRoid;
    }
    for (int j = 0; j < s.RoidSlots; ++j)
        SpawnAsteroid(j, 0);
    for (int i = 0; i < kMissileSlotCount; ++i) {
        s.BlastX[i] = kIdleExplosion;
        s.BlastY[i] = kIdleExplosion;
        s.BlastFrame[i] = 0;
        s.MissileDrawX[i] = kIdleExplosion;
        s.MissileDrawY[i] = kIdleExplosion;
        s.MissileLife[i] = 0;
    }
    s.EarthSpriteX = static_cast<std::int16_t>(m_width / 2 - 21);
    s.EarthSpriteY = static_cast<std::int16_t>(m_height / 2 - 21);
    s.EarthFrame = 0;
}

// Overwrites the slot whatever it holds, which lets MoveAsteroids recycle an asteroid after a
// collision. Each axis picks its side separately, so the newcomer starts near one of the four
// corners.
void Game::SpawnAsteroid(int slot, int size) {
    GameState& s = m_state;
    if (m_random.Random(100) < 50)
        s.RoidDrawX[slot] = static_cast<std::int16_t>(m_width + m_random.Random(40));
    else
        s.RoidDrawX[slot] = static_cast<std::int16_t>(-m_random.Random(40));
    if (m_random.Random(100) < 50)
        s.RoidDrawY[slot] = static_cast<std::int16_t>(m_height + m_random.Random(40));
    else
        s.RoidDrawY[slot] = static_cast<std::int16_t>(-m_random.Random(40));
    s.RoidX[slot] = s.RoidDrawX[slot];
    s.RoidY[slot] = s.RoidDrawY[slot];
    s.RoidVX[slot] = static_cast<float>(m_random.Random(4) + 3);
    if (m_random.Random(100) < 50)
        s.RoidVX[slot] = -s.RoidVX[slot];
    s.RoidVY[slot] = static_cast<float>(m_random.Random(4) + 3);
    if (m_random.Random(100) < 50)
        s.RoidVY[slot] = -s.RoidVY[slot];
    s.RoidFrame[slot] = static_cast<std::int16_t>(m_random.Random(15));
    // Draws of 0 to 3 give -2, -1, 0 and 1; the 0 would stop the rotation, so it becomes 1.
    s.RoidSpin[slot] = static_cast<std::int16_t>(m_random.Random(4) - 2);
    if (s.RoidSpin[slot] == 0)
        s.RoidSpin[slot] = 1;
    s.RoidSize[slot] = static_cast<std::int16_t>(size);
}

// Adds the second piece of a broken asteroid. The caller has already shrunk the parent, which
// stays in its own slot as the first piece.
void Game::SplitAsteroid(int parent, int newSize) {
    GameState& s = m_state;
    int slot = -1;
    for (int j = 0; j <= s.MaxRoid; ++j) {
        if (s.RoidSize[j] == kFreeRoid) {
            slot = j;
            break;
        }
    }
    // With every slot taken there is no second piece, and the parent goes on alone at its smaller
    // size.
    if (slot < 0)
        return;
    s.RoidSize[slot] = static_cast<std::int16_t>(newSize);
    s.RoidX[slot] = s.RoidX[parent];
    s.RoidY[slot] = s.RoidY[parent];
    s.RoidDrawX[slot] = s.RoidDrawX[parent];
    s.RoidDrawY[slot] = s.RoidDrawY[parent];
    // Draws of 0 to 3 change the parent's velocity by -2 to +1. MoveMissiles adds the missile's
    // push to the parent only after this copy, so the piece does not share it.
    s.RoidVX[slot] = static_cast<float>(m_random.Random(4) + double(s.RoidVX[parent]) - 2.0);
    s.RoidVY[slot] = static_cast<float>(m_random.Random(4) + double(s.RoidVY[parent]) - 2.0);
    s.RoidSpin[slot] = static_cast<std::int16_t>(-s.RoidSpin[parent]);
}

void Game::FireMissile() {
    GameState& s = m_state;
    int i = 0;
    while (i < kMissileSlotCount && s.MissileLife[i] != 0)
        ++i;
    if (i == kMissileSlotCount)
        return;
    playEffect(1);
    s.MissileLife[i] = 25;
    const float angle = headingAngle(s.Heading);
    // The missile inherits the ship's velocity. With the ship drifting right at 6 and heading 3 it
    // gets 6 + 32 = 38; from ShipX 284 it starts at 284 + 38 + 20 = 342, one step ahead of the
    // ship's centre.
    s.MissileVX[i] = limit(s.ShipVX + double(std::cos(angle)) * 32, 70);
    s.MissileVY[i] = limit(s.ShipVY + double(std::sin(angle)) * 32, 70);
    s.MissileX[i] = static_cast<float>(double(s.ShipX) + s.MissileVX[i] + 20);
    s.MissileY[i] = static_cast<float>(double(s.ShipY) + s.MissileVY[i] + 20);
    s.MissileDrawX[i] = round16(s.MissileX[i]);
    s.MissileDrawY[i] = round16(s.MissileY[i]);
    // Only recorded here and counted down by tick; this method does not check it.
    s.FireDelay = 6;
}

void Game::DamageShip(int amount) {
    GameState& s = m_state;
    // Integer division: collision amounts of 24, 16 and 8 shrink to 3, 2 and 1 under the shield.
    if (s.Shield)
        amount /= 8;
    s.ShipDamage = static_cast<std::int16_t>(s.ShipDamage + amount);
    if (s.ShipDamage < 100)
        return;
    // Damage beyond 100 is dropped: 96 + 24 costs one ship, and the next one starts at 0.
    placeShipAtStart(s);
    s.ShipDamage = 0;
    if (s.Ships > 0)
        --s.Ships;
}

DrawList Game::tick() {
    GameState& s = m_state;
    DrawList picture;
    int live = 0;
    for (int j = 0; j <= s.MaxRoid; ++j)
        if (s.RoidSize[j] < kFreeRoid)
            ++live;
    // With one asteroid or none left, the free slots among the first RoidSlots are refilled, and
    // only then does that limit grow. At difficulty 1 it starts at 2 and rises by one per refill
    // up to 11, so the last two slots are never refilled here.
    if (live < 2) {
        for (int j = 0; j < s.RoidSlots; ++j)
            if (s.RoidSize[j] == kFreeRoid)
                SpawnAsteroid(j, 0);
        if (s.RoidSlots < s.MaxRoid - 1)
            ++s.RoidSlots;
    }
    // Missiles meet the asteroids before those move in this tick. Explosions come last and so
    // already show the hits of this same tick.
    MoveShip(picture);
    if (s.FireDelay > 0)
        --s.FireDelay;
    MoveMissiles(picture);
    MoveAsteroids(picture);
    DrawEarth(picture);
    DrawExplosions(picture);
    DrawImpacts(picture);
    s.Turn = 0;
    s.Thrust = false;
    return picture;
}

bool Game::isOver() const {
    return !(m_state.Ships != 0 && m_state.EarthDamage < 100);
}

std::string Game::gameOverMessage() const {
    std::string text = "Game Over !\r\n";
    if (m_state.EarthDamage >= 100)
        text += " All Earth life destroyed.\r\n";
    if (m_state.Ships == 0)
        text += " All spacecraft lost.\r\n";
    text += "Score = " + std::to_string(m_state.Score);
    return text;
}

void Game::MoveShip(DrawList& picture) {
    GameState& s = m_state;
    float tx = 0, ty = 0;
    s.Heading = static_cast<std::int16_t>(s.Heading + s.Turn);
    // A step past either end lands on the opposite end, whatever its size, which keeps the heading
    // within 0 to 11.
    if (s.Heading < 0)
        s.Heading = 11;
    if (s.Heading > 11)
        s.Heading = 0;
    if (s.Thrust) {
        const float angle = headingAngle(s.Heading);
        tx = static_cast<float>(double(std::cos(angle)) * s.ThrustFactor);
        ty = static_cast<float>(double(std::sin(angle)) * s.ThrustFactor);
    }
    float ax = tx, ay = ty;
    if (s.GravityShip) {
        // Averages the distance from the ship's centre now and from where its old velocity would
        // carry it. At the start of a default game that is (-20 + -26) / 2 = -23.
        const float dx =
            static_cast<float>(((double(s.EarthX) - (double(s.ShipX) + 20)) +
                                (double(s.EarthX) - (double(s.ShipX) + s.ShipVX + 20))) /
                               2);
        const float dy =
            static_cast<float>(((double(s.EarthY) - (double(s.ShipY) + 20)) +
                                (double(s.EarthY) - (double(s.ShipY) + s.ShipVY + 20))) /
                               2);
        float r = length(dx, dy);
        // At zero distance dx and dy are 0 too, so the pull is 0; the replacement only prevents a
        // division by zero.
        if (r == 0)
            r = 0.01f;
        // Inverse square: with Gravity at 3000 the pull is 0.3 per tick at 100 pixels and 1.2 at
        // 50. The factors dx / r and dy / r below split it between the axes.
        const float a = static_cast<float>(s.Gravity / (double(r) * r));
        if (r < 16 && s.EarthHurtsShip)
            s.ShipDamage = static_cast<std::int16_t>(std::min(100, s.ShipDamage + 20));
        ax = static_cast<float>(double(a) * dx / r + tx);
        ay = static_cast<float>(double(a) * dy / r + ty);
    }
    s.ShipVX = limit(double(s.ShipVX) + ax, 20);
    s.ShipVY = limit(double(s.ShipVY) + ay, 20);
    s.ShipX = static_cast<float>(double(s.ShipX) + s.ShipVX);
    s.ShipY = static_cast<float>(double(s.ShipY) + s.ShipVY);
    // The ship leaves the playfield entirely before it comes back on the other side.
    if (roundHalfEven(s.ShipY) < -40)
        s.ShipY = static_cast<float>(m_height);
    // Each wrap lands exactly on the opposite limit, not beyond it, so the later tests do not send
    // the ship straight back.
    if (roundHalfEven(s.ShipX) < -40)
        s.ShipX = static_cast<float>(m_width);
    if (roundHalfEven(s.ShipX) > m_width)
        s.ShipX = -40;
    if (roundHalfEven(s.ShipY) > m_height)
        s.ShipY = -40;
    s.ShipDrawX = round16(s.ShipX);
    s.ShipDrawY = round16(s.ShipY);
    const int cx = s.ShipDrawX + 20, cy = s.ShipDrawY + 20;
    if (s.Thrust) {
        playEffect(4);
        // The tip lies opposite to the thrust: with heading 3 and a factor of 1 it is 24 pixels
        // left of the centre.
        const int tipX = cx - roundHalfEven(double(tx) * 24);
        const int tipY = cy - roundHalfEven(double(ty) * 24);
        picture.push_back(line(cx, cy, tipX, tipY, colours::red));
        for (int k = 0; k < 6; ++k) {
            for (const Rgb colour : {colours::yellow, colours::red}) {
                // Twelve flame lines take two draws each, so a tick with thrust uses 24 more
                // random numbers than one without.
                const int x = s.ShipDrawX + 18 + m_random.Random(5);
                const int y = s.ShipDrawY + 18 + m_random.Random(5);
                picture.push_back(line(x, y, tipX, tipY, colour));
            }
        }
    }
    picture.push_back(sprite(SpriteId::SHIP, s.Heading, 40, s.ShipDrawX, s.ShipDrawY));
    if (s.Shield) {
        picture.push_back(ellipse(s.ShipDrawX - 2, s.ShipDrawY - 2, s.ShipDrawX + 42,
                                  s.ShipDrawY + 42, colours::blue));
        picture.push_back(ellipse(s.ShipDrawX - 3, s.ShipDrawY - 3, s.ShipDrawX + 43,
                                  s.ShipDrawY + 43, colours::aqua));
    }
}

void Game::MoveMissiles(DrawList& picture) {
    GameState& s = m_state;
    for (int i = 0; i < kMissileSlotCount; ++i) {
        if (s.MissileLife[i] <= 0)
            continue;
        if (s.GravityMissiles) {
            // Measured from a point half a tick behind the missile.
            const float dx =
                static_cast<float>(((double(s.EarthX) - s.MissileX[i]) +
                                    (double(s.EarthX) - s.MissileX[i]) + s.MissileVX[i]) /
                                   2);
            const float dy =
                static_cast<float>(((double(s.EarthY) - s.MissileY[i]) +
                                    (double(s.EarthY) - s.MissileY[i]) + s.MissileVY[i]) /
                                   2);
            float r = length(dx, dy);
            if (r == 0)
                r = 0.01f;
            const float a = static_cast<float>(s.Gravity / (double(r) * r));
            s.MissileVX[i] = static_cast<float>(s.MissileVX[i] + double(a) * dx / r);
            s.MissileVY[i] = static_cast<float>(s.MissileVY[i] + double(a) * dy / r);
        }
        s.MissileVX[i] = limit(s.MissileVX[i], 70);
        s.MissileVY[i] = limit(s.MissileVY[i], 70);
        s.MissileX[i] = static_cast<float>(double(s.MissileX[i]) + s.MissileVX[i]);
        s.MissileY[i] = static_cast<float>(double(s.MissileY[i]) + s.MissileVY[i]);
        if (roundHalfEven(s.MissileY[i]) < -40)
            s.MissileY[i] = static_cast<float>(m_height);
        if (roundHalfEven(s.MissileX[i]) < -40)
            s.MissileX[i] = static_cast<float>(m_width);
        if (roundHalfEven(s.MissileX[i]) > m_width)
            s.MissileX[i] = -40;
        if (roundHalfEven(s.MissileY[i]) > m_height)
            s.MissileY[i] = -40;
        s.MissileDrawX[i] = round16(s.MissileX[i]);
        s.MissileDrawY[i] = round16(s.MissileY[i]);
        // Into the Earth without a trace.
        if (std::fabs(double(s.MissileX[i]) - s.EarthX) < 20 &&
            std::fabs(double(s.MissileY[i]) - s.EarthY) < 20)
            s.MissileLife[i] = 0;
        // Back at the ship after its first two ticks: caught without harm.
        if (std::abs(s.MissileDrawX[i] - (s.ShipDrawX + 20)) < 18 &&
            std::abs(s.MissileDrawY[i] - (s.ShipDrawY + 20)) < 18 && s.MissileLife[i] < 23) {
            // Life is tested before this pass lowers it, so 25, 24 and 23 are exempt and the
            // fourth pass is the first that can catch the missile. The move to -100 puts its cross
            // out of sight and out of reach of the asteroids.
            s.MissileLife[i] = 0;
            s.MissileX[i] = -100.0f;
            s.MissileDrawX[i] = -100;
        }
        const int mx = s.MissileDrawX[i], my = s.MissileDrawY[i];
        picture.push_back(line(mx - 1, my, mx + 1, my, colours::yellow));
        picture.push_back(line(mx, my - 1, mx, my + 1, colours::yellow));
        // A missile that has just ended can still hit an asteroid in this pass.
        for (int j = 0; j <= s.MaxRoid; ++j) {
            if (s.RoidSize[j] >= kFreeRoid)
                continue;
            const int r = s.RoidRadius[s.RoidSize[j]];
            // A square around the asteroid's centre, with the same reach of 20 for every size.
            if (!(std::abs(mx - (s.RoidDrawX[j] + r)) < 20 &&
                  std::abs(my - (s.RoidDrawY[j] + r)) < 20))
                continue;
            playEffect(2);
            // Tested before the points are added: at difficulty 1 the hit that lifts the score
            // from 9900 to 10000 brings an extra ship if fewer than 4 are left.
            if (s.Score >= 9900 && s.Score <= 9999 && s.Ships < 4)
                ++s.Ships;
            s.Score += s.Difficulty * 100;
            // Half of the 100-pixel frame height centres the blast on the missile. The asteroid's
            // velocity is taken before the hit changes it, so the blast drifts along the old
            // course.
            s.BlastX[i] = static_cast<std::int16_t>(mx - 50);
            s.BlastY[i] = static_cast<std::int16_t>(my - 50);
            s.BlastDX[i] = round16(s.RoidVX[j]);
            s.BlastDY[i] = round16(s.RoidVY[j]);
            s.BlastFrame[i] = 0;
            s.MissileLife[i] = 0;
            if (s.RoidSize[j] == 2) {
                s.RoidSize[j] = kFreeRoid;
                s.RoidDrawX[j] = -40;
                s.RoidDrawY[j] = -40;
                s.RoidX[j] = -40.0f;
                s.RoidY[j] = -40.0f;
                s.RoidVX[j] = 0.0f;
                s.RoidVY[j] = 0.0f;
            } else {
                // An asteroid of size 0 becomes 1 and gains an eighth of the missile's velocity;
                // one of size 1 becomes 2 and gains a seventh. A missile speed of 40 thus adds 5
                // or about 5.7.
                const int newSize = ++s.RoidSize[j];
                SplitAsteroid(j, newSize);
                s.RoidVX[j] =
                    static_cast<float>(s.RoidVX[j] + double(s.MissileVX[i]) / (9 - newSize));
                s.RoidVY[j] =
                    static_cast<float>(s.RoidVY[j] + double(s.MissileVY[i]) / (9 - newSize));
            }
            break;
        }
        // An ended missile stays at exactly 0, the value FireMissile searches for.
        if (s.MissileLife[i] > 0)
            --s.MissileLife[i];
    }
}

void Game::MoveAsteroids(DrawList& picture) {
    GameState& s = m_state;
    for (int j = 0; j <= s.MaxRoid; ++j) {
        if (s.RoidSize[j] >= kFreeRoid)
            continue;
        if (s.GravityRoids) {
            // Measured from the asteroid's top-left corner.
            const float dx = static_cast<float>(
                ((double(s.EarthX) - s.RoidX[j]) + (double(s.EarthX) - s.RoidX[j]) + s.RoidVX[j]) /
                2);
            const float dy = static_cast<float>(
                ((double(s.EarthY) - s.RoidY[j]) + (double(s.EarthY) - s.RoidY[j]) + s.RoidVY[j]) /
                2);
            float r = length(dx, dy);
            if (r == 0)
                r = 0.01f;
            const float a = static_cast<float>(s.Gravity / (double(r) * r));
            s.RoidVX[j] = limit(s.RoidVX[j] + double(a) * dx / r, 15);
            s.RoidVY[j] = limit(s.RoidVY[j] + double(a) * dy / r, 15);
        }
        s.RoidX[j] = static_cast<float>(double(s.RoidX[j]) + s.RoidVX[j]);
        s.RoidY[j] = static_cast<float>(double(s.RoidY[j]) + s.RoidVY[j]);
        // Asteroids may travel 40 pixels past the right and bottom edges, so a newcomer that
        // SpawnAsteroid places there is not wrapped at once.
        if (roundHalfEven(s.RoidX[j]) < -40)
            s.RoidX[j] = static_cast<float>(m_width + 40);
        if (roundHalfEven(s.RoidY[j]) > m_height + 40)
            s.RoidY[j] = -40;
        if (roundHalfEven(s.RoidY[j]) < -40)
            s.RoidY[j] = static_cast<float>(m_height + 40);
        if (roundHalfEven(s.RoidX[j]) > m_width + 40)
            s.RoidX[j] = -40;
        s.RoidDrawX[j] = round16(s.RoidX[j]);
        s.RoidDrawY[j] = round16(s.RoidY[j]);

        // The result stays within 0 to 16: 16 + 1 becomes 1, and 0 - 1 becomes 15.
        int frame = s.RoidFrame[j] + s.RoidSpin[j];
        if (frame > 16)
            frame -= 16;
        if (frame < 0)
            frame += 16;
        if (frame < 0 || frame > 16)
            frame = 0;
        s.RoidFrame[j] = static_cast<std::int16_t>(frame);

        int r = s.RoidRadius[s.RoidSize[j]];
        if (distance(double(s.RoidX[j]) + r - s.EarthX, double(s.RoidY[j]) + r - s.EarthY) <
            r + 18) {
            playEffect(2);
            s.ImpactX[j] = static_cast<std::int16_t>(s.RoidDrawX[j] + r - 49);
            s.ImpactY[j] = static_cast<std::int16_t>(s.RoidDrawY[j] + r - 47);
            s.ImpactFrame[j] = 0;
            // Saved first, because SpawnAsteroid resets the slot to size 0, while the damage of 6,
            // 4 or 2 depends on the old size.
            const int size = s.RoidSize[j];
            SpawnAsteroid(j, 0);
            s.EarthDamage =
                static_cast<std::int16_t>(std::min(100, s.EarthDamage + (3 - size) * 2));
        }
        // Read again, since a hit on the Earth may have put a new asteroid into the slot.
        r = s.RoidRadius[s.RoidSize[j]];
        if (distance(double(s.ShipX) + 20 - (double(s.RoidX[j]) + r),
                     double(s.ShipY) + 20 - (double(s.RoidY[j]) + r)) < 30) {
            playEffect(3);
            // The offsets of an Earth hit, applied to the ship's centre: 20 - 49 is -29 and 20 -
            // 47 is -27. They are stored before DamageShip, which may move the ship back to its
            // start.
            s.ImpactX[j] = static_cast<std::int16_t>(s.ShipDrawX - 29);
            s.ImpactY[j] = static_cast<std::int16_t>(s.ShipDrawY - 27);
            s.ImpactFrame[j] = 0;
            DamageShip((3 - s.RoidSize[j]) * 8);
            SpawnAsteroid(j, 0);
        }
        const int size = s.RoidSize[j];
        picture.push_back(sprite(kRoidSprites[size], s.RoidFrame[j], kRoidFrameHeights[size],
                                 s.RoidDrawX[j], s.RoidDrawY[j]));
    }
}

void Game::DrawEarth(DrawList& picture) {
    GameState& s = m_state;
    picture.push_back(sprite(SpriteId::EARTH, s.EarthFrame, 43, s.EarthSpriteX, s.EarthSpriteY));
    if (++s.EarthFrame > 11)
        s.EarthFrame = 0;
}

void Game::DrawExplosions(DrawList& picture) {
    GameState& s = m_state;
    for (int i = 0; i < kMissileSlotCount; ++i) {
        // A blast that drifts past this limit also ends here, until the next hit by the same
        // missile slot sets a new position.
        if (s.BlastX[i] < -50)
            continue;
        s.BlastX[i] = low16(s.BlastX[i] + s.BlastDX[i]);
        s.BlastY[i] = low16(s.BlastY[i] + s.BlastDY[i]);
        picture.push_back(sprite(SpriteId::KABOOM, s.BlastFrame[i], 100, s.BlastX[i], s.BlastY[i]));
        // Steps of 2 show frames 0, 2, 4, 6 and 8, so a blast lasts at most five ticks.
        s.BlastFrame[i] = static_cast<std::int16_t>(s.BlastFrame[i] + 2);
        if (s.BlastFrame[i] > 9) {
            s.BlastFrame[i] = 0;
            s.BlastX[i] = kIdleExplosion;
        }
    }
}

void Game::DrawImpacts(DrawList& picture) {
    GameState& s = m_state;
    for (int j = 0; j <= s.MaxRoid; ++j) {
        if (s.ImpactX[j] < -50)
            continue;
        picture.push_back(
            sprite(SpriteId::KABOOM, s.ImpactFrame[j], 100, s.ImpactX[j], s.ImpactY[j]));
        // Frames 0 to 8 are all shown, so an impact lasts nine ticks unless a new hit in its slot
        // restarts it.
        if (++s.ImpactFrame[j] > 8) {
            s.ImpactFrame[j] = 0;
            s.ImpactX[j] = kIdleExplosion;
        }
    }
}
