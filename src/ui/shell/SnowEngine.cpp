/*
 * Moves a fixed set of one-pixel flakes over a SnowScreen. Each flake remembers the colour it
 * covers, so it can restore that colour on its next step. All randomness comes from the injected
 * generator, scaled and rounded half to even. Call scatter first, then tick repeatedly, with
 * changeWind between ticks to vary drift and speed.
 */
#include "ui/shell/SnowEngine.hpp"

#include <cmath>
#include <cstdlib>

namespace xf::ui {

namespace {

// Round half to even, as every rounding of the snow does.
int roundEven(double value) {
    // nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
    // even: 2.5 → 2, 3.5 → 4.
    return static_cast<int>(std::nearbyint(value));
}

int channelDifference(SnowColour a, SnowColour b, int mask, int shift) {
    // Masks one channel, subtracts and shifts it down: 0x3400 and 0x1000 under mask 0xFF00 give
    // 0x2400 >> 8 = 36.
    return std::abs((a & mask) - (b & mask)) >> shift;
}

}  // namespace

SnowEngine::SnowEngine(SnowScreen& screen, std::function<double()> random)
    : screen_(screen), random_(std::move(random)), flakes_(kFlakeCount) {}

int SnowEngine::roundedRandom(double scale) {
    return roundEven(random_() * scale);
}

void SnowEngine::scatter() {
    for (Flake& flake : flakes_) {
        flake.x = roundedRandom(kSpawnWidth);
        flake.y = roundedRandom(kSpawnHeight);
        flake.under = screen_.pixel(flake.x, flake.y);
    }
}

void SnowEngine::changeWind() {
    // random*4-2 lies in [-2, 2) and rounds to -2…2. random+2 lies in [2, 3) and rounds to 2 or 3,
    // with 2.5 going to 2.
    wind_ = static_cast<int16_t>(roundEven(random_() * 4 - 2));
    speed_ = static_cast<int16_t>(roundEven(random_() + 2));
}

void SnowEngine::tick() {
    for (int i = 0; i < static_cast<int>(flakes_.size()); ++i) step(i);
}

// A fresh flake at the top edge of the screen.
void SnowEngine::respawn(Flake& flake) {
    flake.x = roundedRandom(kSpawnWidth);
    flake.y = roundedRandom(2);
    flake.under = screen_.pixel(flake.x, flake.y);
}

int SnowEngine::contrast(SnowColour a, SnowColour b) {
    const int blue = channelDifference(a, b, 0xFF0000, 16);
    const int green = channelDifference(a, b, 0xFF00, 8);
    const int red = channelDifference(a, b, 0xFF, 0);
    // For example, 0x102030 against black gives channel differences of 16, 32 and 48, a mean of
    // 32.
    return roundEven((red + green + blue) / 3.0);
}

// The contrast between the flake's spot and the point below it in the direction it drifts.
int SnowEngine::contrastBelow(const Flake& flake, int dx, int dy) const {
    int probeX = flake.x + 1;
    if (dy != 0) {
        const int slope = roundEven(static_cast<double>(dx) / dy);
        probeX = slope == 0 ? flake.x : slope >= 2 ? flake.x + 1 : flake.x - 1;
    }
    const SnowColour below = screen_.pixel(probeX, flake.y + 1);
    // A flake below is no ground to settle on.
    if (below == kFlakeColour) return 0;
    return contrast(below, flake.under);
}

void SnowEngine::step(int i) {
    Flake& flake = flakes_[static_cast<size_t>(i)];
    // A flake that landed on another flake was never drawn, so it leaves that point as it is.
    if (flake.under != kFlakeColour) screen_.setPixel(flake.x, flake.y, flake.under);

    const int lane = i % 3;  // one flake in three falls straight, with jitter only
    const int dx = roundEven(random_() * 2 - 1 + lane * wind_);
    // The three lanes fall at 1, 2 and 3 times speed_ and drift by 0, 1 and 2 times wind_. With
    // speed 2, wind 1 and i = 5, the flake is in lane 2: dy is 6 and dx is 1…3.
    const int dy = (lane + 1) * speed_;
    flake.x += dx;
    flake.y += dy;
    flake.under = screen_.pixel(flake.x, flake.y);

    if (flake.under == kOffScreen) {
        respawn(flake);
        return;
    }
    if (flake.under == kFlakeColour) return;  // passing over another flake: not drawn

    const bool maySettle = random_() <= kSettleChance;
    if (maySettle && contrastBelow(flake, dx, dy) >= kSettleContrast) {
        // The heap's three points surround the landing point, which keeps its own colour as the
        // flake respawns.
        screen_.setPixel(flake.x, flake.y - 1, kHeapShadeColour);
        screen_.setPixel(flake.x - 1, flake.y, kHeapShadeColour);
        screen_.setPixel(flake.x + 1, flake.y, kHeapLightColour);
        respawn(flake);
        return;
    }
    screen_.setPixel(flake.x, flake.y, kFlakeColour);
}

}  // namespace xf::ui
