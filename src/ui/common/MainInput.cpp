/*
 * Keeps one process-wide pointer to the registered main input. Each hand-back helper does nothing
 * while none is registered.
 */
#include "ui/common/MainInput.hpp"

namespace xf::ui {

namespace {
MainInput* current = nullptr;
}

void setMainInput(MainInput* input) {
    current = input;
}

MainInput* mainInput() {
    return current;
}

void appendToMainInput(TextView text) {
    if (!current) return;
    Text combined = current->inputText();
    combined.append(text);
    current->setInputText(std::move(combined));
}

void replaceMainInput(Text text) {
    if (current) current->setInputText(std::move(text));
}

}  // namespace xf::ui
