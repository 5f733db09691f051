#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::setFactory(WindowId id, Factory factory) {
    factories_[id] = std::move(factory);
}

bool WindowRegistry::hasFactory(WindowId id) const {
    return factories_.count(id) != 0;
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
