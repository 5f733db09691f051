#include "ui/recipes/RecipeWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/recipes/RecipeWindow.hpp"

namespace xf::ui {

void registerRecipeWindows(WindowRegistry& registry) {
    // The window it opens over is the main window, whose boxes the chain reads and fills.
    registry.setFactory(WindowId::Recipe, [](QWidget* parent) {
        return new RecipeWindow(dynamic_cast<Host*>(parent), parent);
    });
}

}  // namespace xf::ui
