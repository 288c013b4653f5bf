#pragma once
#include <glm/glm.hpp>

// The one small palette every model is painted from, so the world reads as one art style: soft,
// slightly warm flat colours, with a few saturated ones kept for what the player must notice
// (checkpoints, coins, fire, the enemy).
namespace Palette {

constexpr glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// Neutrals.
inline constexpr glm::vec4 kWhite = Rgb(0.93f, 0.93f, 0.90f);
inline constexpr glm::vec4 kLightGrey = Rgb(0.74f, 0.76f, 0.78f);
inline constexpr glm::vec4 kGrey = Rgb(0.52f, 0.54f, 0.57f);
inline constexpr glm::vec4 kDarkGrey = Rgb(0.27f, 0.28f, 0.31f);
inline constexpr glm::vec4 kCharcoal = Rgb(0.13f, 0.13f, 0.15f);
inline constexpr glm::vec4 kGlass = Rgb(0.16f, 0.27f, 0.38f);
inline constexpr glm::vec4 kLitWindow = Rgb(1.70f, 1.45f, 0.90f);  // glows, see below

// Paint.
inline constexpr glm::vec4 kRed = Rgb(0.84f, 0.20f, 0.17f);
inline constexpr glm::vec4 kDarkRed = Rgb(0.52f, 0.12f, 0.12f);
inline constexpr glm::vec4 kOrange = Rgb(0.96f, 0.52f, 0.13f);
inline constexpr glm::vec4 kYellow = Rgb(0.98f, 0.80f, 0.20f);
inline constexpr glm::vec4 kBlue = Rgb(0.20f, 0.44f, 0.78f);
inline constexpr glm::vec4 kNavy = Rgb(0.13f, 0.19f, 0.36f);
inline constexpr glm::vec4 kTeal = Rgb(0.15f, 0.58f, 0.60f);
inline constexpr glm::vec4 kOlive = Rgb(0.40f, 0.44f, 0.30f);
inline constexpr glm::vec4 kSteel = Rgb(0.58f, 0.62f, 0.66f);
inline constexpr glm::vec4 kStealth = Rgb(0.17f, 0.18f, 0.21f);

// What the player is meant to fly at or through. The glows go past 1: the renderer multiplies vertex
// colours by the light, so a colour about twice as bright keeps even the faces turned from the sun
// lit, as if they shone by themselves.
inline constexpr glm::vec4 kGold = Rgb(1.00f, 0.78f, 0.18f);
inline constexpr glm::vec4 kCoinGold = Rgb(1.45f, 1.10f, 0.28f);
inline constexpr glm::vec4 kCoinRim = Rgb(1.10f, 0.74f, 0.14f);
inline constexpr glm::vec4 kCoinStar = Rgb(1.90f, 1.60f, 0.60f);
inline constexpr glm::vec4 kCheckpoint = Rgb(0.45f, 2.00f, 0.95f, 0.72f);
inline constexpr glm::vec4 kCheckpointHalo = Rgb(1.60f, 2.00f, 1.70f, 0.55f);
inline constexpr glm::vec4 kFlameOuter = Rgb(2.00f, 0.50f, 0.10f, 0.58f);
inline constexpr glm::vec4 kFlameMiddle = Rgb(2.00f, 1.05f, 0.24f, 0.62f);
inline constexpr glm::vec4 kFlameCore = Rgb(2.00f, 1.75f, 0.70f, 0.80f);

// Ground.
inline constexpr glm::vec4 kSand = Rgb(0.86f, 0.78f, 0.56f);
inline constexpr glm::vec4 kGrass = Rgb(0.44f, 0.64f, 0.29f);
inline constexpr glm::vec4 kMeadow = Rgb(0.54f, 0.70f, 0.33f);
inline constexpr glm::vec4 kForest = Rgb(0.24f, 0.44f, 0.22f);
inline constexpr glm::vec4 kRock = Rgb(0.52f, 0.49f, 0.45f);
inline constexpr glm::vec4 kDarkRock = Rgb(0.40f, 0.37f, 0.35f);
inline constexpr glm::vec4 kSnow = Rgb(0.95f, 0.96f, 0.98f);
inline constexpr glm::vec4 kWater = Rgb(0.18f, 0.47f, 0.66f, 0.88f);
inline constexpr glm::vec4 kAsphalt = Rgb(0.24f, 0.25f, 0.27f);
inline constexpr glm::vec4 kConcrete = Rgb(0.68f, 0.67f, 0.64f);
inline constexpr glm::vec4 kMarking = Rgb(0.96f, 0.96f, 0.93f);
inline constexpr glm::vec4 kBark = Rgb(0.43f, 0.29f, 0.18f);
inline constexpr glm::vec4 kLeaves = Rgb(0.33f, 0.57f, 0.25f);
inline constexpr glm::vec4 kPine = Rgb(0.18f, 0.40f, 0.26f);

// Buildings.
inline constexpr glm::vec4 kBrick = Rgb(0.70f, 0.42f, 0.32f);
inline constexpr glm::vec4 kPlaster = Rgb(0.86f, 0.82f, 0.72f);
inline constexpr glm::vec4 kSlate = Rgb(0.42f, 0.47f, 0.54f);
inline constexpr glm::vec4 kRoof = Rgb(0.35f, 0.36f, 0.40f);

// Sky.
inline constexpr glm::vec4 kCloud = Rgb(0.97f, 0.98f, 1.00f, 0.82f);
inline constexpr glm::vec4 kCloudShade = Rgb(0.86f, 0.89f, 0.94f, 0.82f);
inline constexpr glm::vec4 kCanopy = Rgb(0.95f, 0.45f, 0.20f);

}  // namespace Palette
