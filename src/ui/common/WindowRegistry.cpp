#include "ui/common/WindowRegistry.hpp"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include "ui/common/Links.hpp"

namespace xf::ui {

namespace {

// What every tool window shares: Esc closes it, F1 opens its help section, and it opens
// centred over the window it belongs to (kept on that screen).
void fitToolWindow(QWidget* window, WindowId id, QWidget* parent) {
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(help, &QShortcut::activated, window, [id] { openHelp(helpSectionOf(id)); });
    if (!parent) return;
    QWidget* owner = parent->window();
    // The size the window will show at: its own, or what its layout asks for (as show() does).
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QRect placed(QPoint(0, 0), window->size());
    placed.moveCenter(owner->frameGeometry().center());
    const QRect screen = owner->screen()->availableGeometry();
    placed.moveLeft(std::clamp(placed.left(), screen.left(), std::max(screen.left(), screen.right() - placed.width())));
    placed.moveTop(std::clamp(placed.top(), screen.top(), std::max(screen.top(), screen.bottom() - placed.height())));
    window->move(placed.topLeft());
}

}  // namespace

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::setFactory(WindowId id, Factory factory) {
    factories_[id] = std::move(factory);
}

QWidget* WindowRegistry::open(WindowId id, QWidget* parent) {
    if (QWidget* existing = find(id)) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    const auto factory = factories_.find(id);
    if (factory == factories_.end()) return nullptr;
    QWidget* window = factory->second(parent);
    if (!window) return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (window->windowModality() == Qt::NonModal) window->setWindowModality(Qt::ApplicationModal);
    fitToolWindow(window, id, parent);
    open_[id] = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* WindowRegistry::find(WindowId id) const {
    const auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.data();
}

void WindowRegistry::close(WindowId id) {
    if (QWidget* window = find(id)) window->close();
}

}  // namespace xf::ui
