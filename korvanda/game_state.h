// The whole state of one game of Astrovel, as plain values.
//
// Positions and velocities are playfield pixels and pixels per 150 ms tick; x grows to the
// right, y downwards. Drawing positions are the rounded 16-bit copies of the positions.
// The options and high-score dialogs read and write the option and score fields directly.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRoidSlotCount = 13;    // asteroid and impact slots 0..12
inline constexpr int kMissileSlotCount = 10; // missile and blast slots 0..9
inline constexpr int kFreeRoid = 3;          // RoidSize of a free asteroid slot
inline constexpr std::int16_t kIdleExplosion = -200;

struct GameState {
    // Options (the options dialog sets them; a new game keeps them).
    float Gravity = 3000.0f;
    float ThrustFactor = 1.0f;
    bool EarthHurtsShip = false;
    bool GravityShip = true;
    bool GravityRoids = false;
    bool GravityMissiles = true;
    std::int16_t Difficulty = 1; // 1 Beginner, 2 Intermediate, 3 Advanced

    std::int16_t EarthDamage = 0; // 0..100; the game ends at 100
    std::int32_t Score = 0;
    std::int16_t Ships = 0;
    float EarthX = 0, EarthY = 0; // the Earth's centre

    // Requests for the next tick, set by the input handlers.
    std::int16_t Turn = 0; // -1 left, 0, +1 right
    bool Thrust = false;
    bool Shield = false;

    std::int16_t ShipDrawX = 0, ShipDrawY = 0;
    float ShipX = 0, ShipY = 0; // top-left of the ship's 40 x 40 frame
    float ShipVX = 0, ShipVY = 0;
    std::int16_t Heading = 3; // 0..11 clockwise from up, 30 degrees a step
    std::int16_t ShipDamage = 0;

    std::int16_t EarthSpriteX = 0, EarthSpriteY = 0;
    std::int16_t EarthFrame = 0;
    std::int16_t MaxRoid = 12;
    std::int16_t RoidSlots = 0; // slots a new wave refills
    std::int16_t FireDelay = 0;
    bool HighScoreEntry = false;
    std::int16_t LastMouseX = 0;
    std::int16_t NewEntryLine = 0;

    std::array<std::int16_t, 3> RoidRadius{20, 10, 5}; // by asteroid size

    // Asteroids; a free slot has RoidSize 3.
    std::array<std::int16_t, kRoidSlotCount> RoidDrawX{}, RoidDrawY{};
    std::array<float, kRoidSlotCount> RoidX{}, RoidY{}, RoidVX{}, RoidVY{};
    std::array<std::int16_t, kRoidSlotCount> RoidFrame{}, RoidSpin{}, RoidSize{};
    // Impact explosions, one per asteroid slot; idle while ImpactX < -50.
    std::array<std::int16_t, kRoidSlotCount> ImpactX{}, ImpactY{}, ImpactFrame{};
    // Drifting missile explosions, one per missile slot; idle while BlastX < -50.
    std::array<std::int16_t, kMissileSlotCount> BlastX{}, BlastY{}, BlastDX{}, BlastDY{},
        BlastFrame{};
    // Missiles; a free slot has MissileLife 0.
    std::array<std::int16_t, kMissileSlotCount> MissileDrawX{}, MissileDrawY{};
    std::array<float, kMissileSlotCount> MissileX{}, MissileY{}, MissileVX{}, MissileVY{};
    std::array<std::int16_t, kMissileSlotCount> MissileLife{};
};
