#pragma once

#include <QPoint>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

namespace xf::ui {

// Moves a frameless window whose background is dragged with the left button. A press alone starts
// nothing: the move begins once the pointer has gone a drag's distance with the button held. A
// move the window system starts on the press itself misses the release of a quick click, and the
// window then follows the pointer until the next click. The window system moves the window where
// it can; elsewhere the window follows the pointer itself.
class WindowDrag final {
public:
    explicit WindowDrag(QWidget* window) : window_(window) {}

    // The window's own mouse events on its background; each returns whether it took the event.
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);

    // Test hook: while set, asked instead of QWindow::startSystemMove(); returns whether the
    // window system took the move over.
    static void setSystemMoveHook(std::function<bool(QWindow*)> hook);

private:
    bool startSystemMove();

    QWidget* window_;
    std::optional<QPoint> pressedAt_;   // global, while the left button is held on the background
    std::optional<QPoint> grabOffset_;  // from the frame's corner, while the window follows the pointer
};

}  // namespace xf::ui
