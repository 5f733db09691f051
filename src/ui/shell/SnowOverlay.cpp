#include "ui/shell/SnowOverlay.hpp"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>

#include "ui/shell/Compositing.hpp"

namespace xf::ui {

namespace {

constexpr int kTile = 8;               // the snow repaints in tiles of 8 × 8 pixels
constexpr qint64 kFrameInterval = 16;  // ms

}  // namespace

DesktopPixels::DesktopPixels(QSize size, QImage snapshot)
    : layer_(size, QImage::Format_ARGB32_Premultiplied) {
    layer_.fill(Qt::transparent);
    if (!snapshot.isNull()) {
        if (snapshot.size() != size)
            snapshot = snapshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        snapshot_ = snapshot.convertToFormat(QImage::Format_RGB32);
    }
    tileColumns_ = (size.width() + kTile - 1) / kTile;
    const int tileRows = (size.height() + kTile - 1) / kTile;
    changedTile_.assign(static_cast<size_t>(tileColumns_) * static_cast<size_t>(tileRows), 0);
}

SnowColour DesktopPixels::fromRgb(QRgb rgb) {
    return (qBlue(rgb) << 16) | (qGreen(rgb) << 8) | qRed(rgb);
}

QRgb DesktopPixels::toRgb(SnowColour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

SnowColour DesktopPixels::snapshotPixel(int x, int y) const {
    if (snapshot_.isNull()) return 0;
    return fromRgb(reinterpret_cast<const QRgb*>(snapshot_.constScanLine(y))[x]);
}

SnowColour DesktopPixels::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= layer_.width() || y >= layer_.height()) return kOffScreen;
    const QRgb painted = reinterpret_cast<const QRgb*>(layer_.constScanLine(y))[x];
    return qAlpha(painted) != 0 ? fromRgb(painted) : snapshotPixel(x, y);
}

void DesktopPixels::setPixel(int x, int y, SnowColour colour) {
    if (x < 0 || y < 0 || x >= layer_.width() || y >= layer_.height()) return;
    const QRgb wanted = colour == snapshotPixel(x, y) ? QRgb{0} : toRgb(colour);
    QRgb& painted = reinterpret_cast<QRgb*>(layer_.scanLine(y))[x];
    if (painted == wanted) return;
    painted = wanted;
    markChanged(x, y);
}

void DesktopPixels::markChanged(int x, int y) {
    const int tile = (y / kTile) * tileColumns_ + x / kTile;
    uint8_t& flag = changedTile_[static_cast<size_t>(tile)];
    if (flag) return;
    flag = 1;
    changedTiles_.push_back(tile);
}

QRegion DesktopPixels::takeChangedRegion() {
    std::sort(changedTiles_.begin(), changedTiles_.end());
    QRegion region;
    // Tiles in row order, neighbours in a row merged: the region grows by appending.
    for (size_t i = 0; i < changedTiles_.size();) {
        const int first = changedTiles_[i];
        size_t j = i + 1;
        while (j < changedTiles_.size() && changedTiles_[j] == changedTiles_[j - 1] + 1 &&
               changedTiles_[j] / tileColumns_ == first / tileColumns_)
            ++j;
        const int row = first / tileColumns_;
        const int column = first % tileColumns_;
        region += QRect(column * kTile, row * kTile, static_cast<int>(j - i) * kTile, kTile);
        i = j;
    }
    for (int tile : changedTiles_) changedTile_[static_cast<size_t>(tile)] = 0;
    changedTiles_.clear();
    return region;
}

// Every form of the snow is transparent for input twice over: to Qt's own routing of mouse events,
// and to the window system, which gets an empty input region for whatever window the snow has (its
// own, or a native child's should it ever get one), so no click meant for the card or for another
// program lands on it.
SnowOverlay::SnowOverlay(QWidget* parent, Qt::WindowFlags flags, const QRect& area)
    : QWidget(parent, flags | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      pixels_(std::make_unique<DesktopPixels>(area.size(), QImage())),
      generator_(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())),
      engine_(*pixels_, [this] { return uniform_(generator_); }) {
    setObjectName(QStringLiteral("SnowOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(area);
}

SnowOverlay::SnowOverlay(const QRect& area)
    : SnowOverlay(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, area) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
}

SnowOverlay::SnowOverlay(QWidget* card) : SnowOverlay(card, {}, card->rect()) {
    raise();
}

bool SnowOverlay::desktopWideSnow() {
    // Wayland lets no window place itself over the whole desktop; on X11 a transparent window
    // shows the desktop through it only while a compositing manager runs.
    return QGuiApplication::platformName() == QLatin1String("xcb") && transparentWindowsComposed();
}

SnowOverlay* SnowOverlay::forCard(QWidget* card) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !desktopWideSnow()) return new SnowOverlay(card);
    return new SnowOverlay(screen->geometry());
}

void SnowOverlay::scatter() {
    engine_.scatter();
}

// The snow moves every tick; the screen shows it at most every kFrameInterval, since no display
// shows more frames than that, and each paint costs more than a step of all the flakes.
void SnowOverlay::tick() {
    engine_.tick();
    if (sinceLastFrame_.isValid() && sinceLastFrame_.elapsed() < kFrameInterval) return;
    sinceLastFrame_.start();
    const QRegion changed = pixels_->takeChangedRegion();
    if (changed.isEmpty()) return;
    // At a fractional or doubled scale a tile's edge falls between device pixels; a margin of one
    // pixel repaints those edges too, so no trail of old flakes stays behind.
    QRegion margin;
    for (const QRect& rect : changed) margin += rect.adjusted(-1, -1, 1, 1);
    update(margin);
}

void SnowOverlay::changeWind() {
    engine_.changeWind();
}

void SnowOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A window of its own replaces its pixels (a cleared flake turns transparent); inside the
    // card the layer is drawn over the card, which Qt has painted beneath it.
    if (isWindow()) painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), pixels_->layer(), rect);
}

}  // namespace xf::ui
