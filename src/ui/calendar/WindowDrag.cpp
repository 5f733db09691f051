/*
 * Tracks one left-button drag on a frameless window. Press records where it began; move waits for
 * the drag distance and then either hands the move to the window system or moves the window by a
 * fixed grab offset; release ends it.
 */
#include "ui/calendar/WindowDrag.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace xf::ui {

namespace {

// One hook is shared by every WindowDrag, held in a function-local static.
std::function<bool(QWindow*)>& systemMoveHook() {
    static std::function<bool(QWindow*)> hook;
    return hook;
}

}  // namespace

void WindowDrag::setSystemMoveHook(std::function<bool(QWindow*)> hook) {
    systemMoveHook() = std::move(hook);
}

bool WindowDrag::startSystemMove() {
    QWindow* handle = window_->windowHandle();
    if (!handle) return false;
    if (systemMoveHook()) return systemMoveHook()(handle);
    return handle->startSystemMove();
}

bool WindowDrag::press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    pressedAt_ = event.globalPosition().toPoint();
    grabOffset_.reset();
    return true;
}

bool WindowDrag::move(const QMouseEvent& event) {
    if (!pressedAt_ || !(event.buttons() & Qt::LeftButton)) {
        // The release went elsewhere (another window, the window system): nothing is held now.
        pressedAt_.reset();
        grabOffset_.reset();
        return false;
    }
    const QPoint pointer = event.globalPosition().toPoint();
    if (!grabOffset_) {
        // The distance is Manhattan: 4 right and 5 down counts as 9, short of a drag distance of
        // 10.
        if ((pointer - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return true;
        if (startSystemMove()) {
            pressedAt_.reset();  // the window system has the pointer until the button is released
            return true;
        }
        // A press at (500,300) with the frame at (400,250) gives (100,50); the pointer at
        // (520,310) then puts the frame at (420,260).
        grabOffset_ = *pressedAt_ - window_->frameGeometry().topLeft();
    }
    window_->move(pointer - *grabOffset_);
    return true;
}

bool WindowDrag::release(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    const bool held = pressedAt_.has_value();
    pressedAt_.reset();
    grabOffset_.reset();
    return held;
}

}  // namespace xf::ui
