#include "ui/common/WindowPlacement.hpp"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace xf::ui {

namespace {

QString placementEntry(const QString& key) {
    return QStringLiteral("placement/") + key;
}

// Stores the window's placement when it closes or hides.
class PlacementKeeper final : public QObject {
public:
    PlacementKeeper(QWidget* window, QString key) : QObject(window), window_(window), key_(std::move(key)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Close || event->type() == QEvent::Hide))
            QSettings().setValue(placementEntry(key_), window_->saveGeometry());
        return false;
    }

private:
    QWidget* window_;
    QString key_;
};

// The frame the window manager will draw around `window`. Before a window is first shown its own
// frame is not known yet, so the frame of the window it opens over (drawn by the same window
// manager on the same screen) stands in for it.
QMargins expectedFrame(const QWidget* window, const QWidget* owner) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (!owner || (owner->windowFlags() & Qt::FramelessWindowHint)) return {};
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The start of a span `length` long moved into [low, high]; a span too long keeps its start at low.
int keptWithin(int start, int length, int low, int high) {
    return std::clamp(start, low, std::max(low, high + 1 - length));
}

}  // namespace

void rememberPlacement(QWidget* window, const QString& key) {
    const QByteArray saved = QSettings().value(placementEntry(key)).toByteArray();
    // restoreGeometry moves a window saved on a screen that is gone onto one that exists and
    // shrinks it to the space there.
    if (!saved.isEmpty()) window->restoreGeometry(saved);
    window->installEventFilter(new PlacementKeeper(window, key));
}

QRect openingGeometry(QSize wanted, QSize minimum, const QMargins& frame, QPoint centre,
                      const QRect& available) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = wanted.boundedTo(room).expandedTo(minimum);
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(centre);
    outer.moveLeft(keptWithin(outer.left(), outer.width(), available.left(), available.right()));
    outer.moveTop(keptWithin(outer.top(), outer.height(), available.top(), available.bottom()));
    return outer.marginsRemoved(frame);
}

void placeOpeningWindow(QWidget* window, QWidget* owner) {
    QWidget* anchor = owner ? owner->window() : nullptr;
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen) return;
    // The size the window would show at: its own, or what its layout asks for (as show() does).
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QSize minimum =
        window->minimumSize().expandedTo(window->minimumSizeHint()).boundedTo(window->maximumSize());
    const QRect available = screen->availableGeometry();
    const QMargins frame = expectedFrame(window, anchor);
    const QPoint centre = anchor ? anchor->frameGeometry().center() : available.center();
    const QRect placed = openingGeometry(window->size(), minimum, frame, centre, available);
    window->resize(placed.size());
    // A window's position is that of its frame.
    window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace xf::ui
