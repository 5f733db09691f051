#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "core/workbench/Host.hpp"

namespace xf::ui {

// The program's windows, one instance each: a window is created when it is opened and forgotten
// when it closes (its content is discarded). Tool windows are application-modal and
// non-blocking: open() shows the window and returns at once.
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
