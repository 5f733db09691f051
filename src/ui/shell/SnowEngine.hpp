#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace xf::ui {

// The desktop snow of the splash card, without any window toolkit: the flakes live on a screen
// of pixels that the engine reads and paints one point at a time.

// Colours in the 0x00BBGGRR layout the snow reasons in.
using SnowColour = int32_t;
inline constexpr SnowColour kOffScreen = -1;          // what a point off the screen reads as
inline constexpr SnowColour kFlakeColour = 0xFEFFFE;  // a near-white that marks a drawn flake
inline constexpr SnowColour kHeapShadeColour = 0xFFDDDD;
inline constexpr SnowColour kHeapLightColour = 0xFFFFFF;

// The pixels the snow falls over.
class SnowScreen {
public:
    virtual ~SnowScreen() = default;
    // The colour at (x, y); kOffScreen outside the screen.
    virtual SnowColour pixel(int x, int y) const = 0;
    // Paints one point; a point outside the screen is ignored.
    virtual void setPixel(int x, int y, SnowColour colour) = 0;
};

struct Flake {
    int32_t x = 0;
    int32_t y = 0;
    SnowColour under = 0;  // the screen colour at (x, y) before the flake was drawn there
};

class SnowEngine final {
public:
    static constexpr int kFlakeCount = 501;
    static constexpr int kSpawnWidth = 1024;  // flakes start and respawn within this area
    static constexpr int kSpawnHeight = 768;
    static constexpr double kSettleChance = 0.3;
    static constexpr int kSettleContrast = 50;

    // `random` gives uniform values in [0, 1).
    SnowEngine(SnowScreen& screen, std::function<double()> random);

    // Scatters every flake over the spawn area (nothing is drawn yet). Wind and speed start at 0.
    void scatter();

    // The wind change: a drift of −2 … 2 and a speed of 2 or 3.
    void changeWind();

    // One animation tick: every flake, in order, takes its step.
    void tick();

    // One step of flake i: erase it, move it, then respawn it when it left the screen, let it
    // settle into a small heap on a high-contrast edge (and respawn), or draw it — unless it
    // landed on another flake, where it is not drawn this time.
    void step(int i);

    // The brightness difference of two colours, 0 … 255: the mean of the channel differences.
    static int contrast(SnowColour a, SnowColour b);

    int16_t wind() const { return wind_; }
    int16_t speed() const { return speed_; }
    void setWind(int16_t wind) { wind_ = wind; }
    void setSpeed(int16_t speed) { speed_ = speed; }

    std::vector<Flake>& flakes() { return flakes_; }
    const std::vector<Flake>& flakes() const { return flakes_; }

private:
    void respawn(Flake& flake);
    int contrastBelow(const Flake& flake, int dx, int dy) const;
    int roundedRandom(double scale);

    SnowScreen& screen_;
    std::function<double()> random_;
    std::vector<Flake> flakes_;
    int16_t wind_ = 0;
    int16_t speed_ = 0;
};

}  // namespace xf::ui
