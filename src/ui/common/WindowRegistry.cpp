#include "ui/common/WindowRegistry.hpp"

#include <QKeySequence>
#include <QLayout>
#include <QShortcut>

#include "ui/common/Links.hpp"
#include "ui/common/WindowPlacement.hpp"

namespace xf::ui {

namespace {

// Esc closes every tool window and F1 opens its help section.
void addToolKeys(QWidget* window, WindowId id) {
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(help, &QShortcut::activated, window, [id] { openHelp(helpSectionOf(id)); });
}

bool hasFixedSize(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();  // a fixed-size layout fixes the window now
    return window->minimumSize() == window->maximumSize();
}

// A tool window is a dialog of the window it opens over: window managers keep a dialog above its
// owner (on X11 only dialogs are marked transient for their owner), so the owner can never cover
// the modal window that blocks it. A modal window offers no minimise button (minimised, it would
// leave its owner blocked with nothing to show why), and a window of fixed size no maximise.
Qt::WindowFlags toolWindowFlags(QWidget* window) {
    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                    Qt::WindowContextHelpButtonHint;
    Qt::WindowFlags flags = (window->windowFlags() & ~(Qt::WindowType_Mask | buttons)) | Qt::Dialog |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (window->windowModality() == Qt::NonModal) flags |= Qt::WindowMinimizeButtonHint;
    if (!hasFixedSize(window)) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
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
    window->setWindowFlags(toolWindowFlags(window));
    addToolKeys(window, id);
    placeOpeningWindow(window, parent);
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
