#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the recipe window (WindowId::Recipe, RecipeWindow) over the
// main window it opens from.
void registerRecipeWindows(WindowRegistry& registry);

}  // namespace xf::ui
