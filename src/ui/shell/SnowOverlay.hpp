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

// The layer on which the snow falls; it never takes a click or a key. Over the whole desktop it
// is a transparent window above everything, where the window system composes transparent windows
// on X11, so the desktop lives on under the snow; elsewhere (no compositor, Wayland) it lies over
// the splash card only. Closing it wipes every flake and heap.
class SnowOverlay final : public QWidget {
    Q_OBJECT
public:
    // A transparent desktop-wide window over `area` (screen coordinates).
    explicit SnowOverlay(const QRect& area);
    // A transparent layer over the whole of `card`, as its child.
    explicit SnowOverlay(QWidget* card);

    // The snow of the splash card: over the primary screen where the desktop shows through a
    // transparent window, inside the card otherwise. It never shows a frozen picture of the desktop.
    static SnowOverlay* forCard(QWidget* card);

    // Whether the snow may fall over the whole desktop: X11 with a compositing manager.
    static bool desktopWideSnow();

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
    SnowOverlay(QWidget* parent, Qt::WindowFlags flags, const QRect& area);

    std::unique_ptr<DesktopPixels> pixels_;
    std::mt19937 generator_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    SnowEngine engine_;
    QElapsedTimer sinceLastFrame_;
};

}  // namespace xf::ui
