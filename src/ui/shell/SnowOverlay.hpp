#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>
#include <random>
#include <vector>

#include "ui/shell/SnowEngine.hpp"

namespace xf::ui {

// The pixels the desktop snow reads and paints: a snapshot of the desktop taken at start (or
// nothing, where the platform forbids it) under a layer of what the snow has painted. A point
// reads as the layer where the snow painted it, else as the snapshot (black without one).
// Painting a point back to its snapshot colour clears it from the layer.
class DesktopPixels final : public SnowScreen {
public:
    DesktopPixels(QSize size, QImage snapshot);

    SnowColour pixel(int x, int y) const override;
    void setPixel(int x, int y, SnowColour colour) override;

    const QImage& snapshot() const { return snapshot_; }
    const QImage& layer() const { return layer_; }

    // The region painted since the last call, as small tiles merged row by row.
    QRegion takeChangedRegion();

    static SnowColour fromRgb(QRgb rgb);
    static QRgb toRgb(SnowColour colour);

private:
    SnowColour snapshotPixel(int x, int y) const;
    void markChanged(int x, int y);

    QImage snapshot_;  // RGB32, or null
    QImage layer_;     // ARGB32 premultiplied, transparent where the snow painted nothing
    int tileColumns_ = 0;
    std::vector<uint8_t> changedTile_;
    std::vector<int> changedTiles_;
};

// A full-screen, click-through window above the desktop on which the snow falls. It shows the
// snapshot with the snow on it where the platform does not compose transparent windows, and only
// the snow on a transparent window where it does. Closing it wipes every flake and heap.
class SnowOverlay final : public QWidget {
    Q_OBJECT
public:
    // `area` in screen coordinates; `snapshot` the desktop under it (may be null);
    // `showSnapshot` paints the snapshot under the snow instead of a transparent background.
    SnowOverlay(const QRect& area, QImage snapshot, bool showSnapshot);

    // The overlay for the primary screen: takes the desktop snapshot where that is allowed
    // (not under XF_TEST_MODE, not on a platform without a real screen) and chooses how to show it.
    static SnowOverlay* forPrimaryScreen();

    // Whether this process may read the screen's pixels.
    static bool screenGrabAllowed();

    SnowEngine& engine() { return engine_; }
    DesktopPixels& pixels() { return *pixels_; }

    // Scatters the flakes (the wind and speed stay 0 until the first wind change).
    void scatter();
    // One animation tick; what changed is repainted at the next frame.
    void tick();
    void changeWind();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<DesktopPixels> pixels_;
    bool showSnapshot_;
    std::mt19937 generator_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    SnowEngine engine_;
    QElapsedTimer sinceLastFrame_;
};

}  // namespace xf::ui
