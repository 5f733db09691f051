#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the AES window: WindowId::Aes (AesWindow).
void registerCryptoWindows(WindowRegistry& registry);

}  // namespace xf::ui
