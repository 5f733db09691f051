#pragma once

namespace xf::ui {

// Loads Qt's own Simplified Chinese texts (the buttons of message boxes, the file dialogs, the
// context menus of text boxes) into the running application, whatever the user's locale: the
// program speaks Chinese throughout. Returns false when the translations are not installed, in
// which case Qt's texts stay in English.
bool installQtTranslations();

}  // namespace xf::ui
