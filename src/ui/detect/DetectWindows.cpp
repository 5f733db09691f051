#include "ui/detect/DetectWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/detect/DetectWindow.hpp"

namespace xf::ui {

void registerDetectWindows(WindowRegistry& registry) {
    // A reading is applied to the input box of the window it opens over, the main window.
    registry.setFactory(WindowId::Detect, [](QWidget* parent) {
        return new DetectWindow(dynamic_cast<Host*>(parent), parent);
    });
}

}  // namespace xf::ui
