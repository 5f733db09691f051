/*
 * Registers a factory that creates an AesWindow under WindowId::Aes with the given parent.
 */
#include "ui/crypto/CryptoWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/crypto/AesWindow.hpp"

namespace xf::ui {

void registerCryptoWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Aes, [](QWidget* parent) -> QWidget* { return new AesWindow(parent); });
}

}  // namespace xf::ui
