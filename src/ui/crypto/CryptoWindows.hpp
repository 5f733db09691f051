#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the AES window: WindowId::Aes (FrmRijndael).
void registerCryptoWindows(WindowRegistry& registry);

}  // namespace xf::ui
