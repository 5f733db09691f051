#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "core/workbench/Host.hpp"

namespace xf::ui {

// The program's windows, one instance each: a window is created when it is opened and forgotten
// when it closes (its content is discarded). Tool windows are application-modal dialogs of the
// window they open over (kept above it, no minimise button, no maximise button when their size is
// fixed) and non-blocking: open() shows the window and returns at once. A window opens centred
// over its owner and within the free area of the owner's screen, made smaller to fit when its
// minimum size allows; Esc closes it and F1 opens its help section.
class WindowRegistry final {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    static WindowRegistry& instance();

    void setFactory(WindowId id, Factory factory);

    // Shows the window (creating it first when it is not open) and returns it; nullptr when no
    // window of that kind is known yet.
    QWidget* open(WindowId id, QWidget* parent = nullptr);

    // The open window of that kind, or nullptr.
    QWidget* find(WindowId id) const;

    // Closes the open window of that kind, if any.
    void close(WindowId id);

private:
    std::map<WindowId, Factory> factories_;
    std::map<WindowId, QPointer<QWidget>> open_;
};

}  // namespace xf::ui
