#pragma once

#include <QWidget>

#include "core/base/Text.hpp"

namespace xf::ui {

// The main window's input box TxtA, as the tool windows reach it to hand their results back.
class MainInput {
public:
    virtual ~MainInput() = default;
    virtual Text inputText() const = 0;
    virtual void setInputText(Text text) = 0;
};

// The main window registers itself while it lives; nullptr when there is no main window
// (a tool window opened on its own then hands back nothing).
void setMainInput(MainInput* input);
MainInput* mainInput();

// The hand-back rules the tool windows share.
void appendToMainInput(TextView text);
void replaceMainInput(Text text);

}  // namespace xf::ui
