#include "ui/crypto/CryptoWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/crypto/FrmRijndael.hpp"

namespace xf::ui {

void registerCryptoWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Aes, [](QWidget* parent) -> QWidget* { return new FrmRijndael(parent); });
}

}  // namespace xf::ui
