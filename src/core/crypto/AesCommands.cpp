#include "core/crypto/AesCommands.hpp"

#include <algorithm>
#include <string>

#include "core/base/Gbk.hpp"

namespace xf {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
constexpr TextView kAesExtension = u".aes";

int hexValue(char16_t c) {
    const auto low = static_cast<unsigned char>(c & 0xFF);
    if (low >= '0' && low <= '9') return low - '0';
    if (low >= 'A' && low <= 'F') return low - 'A' + 10;
    if (low >= 'a' && low <= 'f') return low - 'a' + 10;
    return -1;
}

Bytes gbkBytes(TextView text) {
    const std::string bytes = gbk::toBytes(text);
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

Text HexDisplay(std::span<const std::uint8_t> bytes, std::size_t count, std::size_t groupSize) {
    count = std::min(count, bytes.size());
    Text out;
    out.reserve(count * 2 + (groupSize ? count / groupSize * 2 : 0));
    for (std::size_t i = 0; i < count; ++i) {
        if (groupSize != 0 && i != 0 && i % groupSize == 0) out += u"  ";
        out.push_back(kHexDigits[bytes[i] >> 4]);
        out.push_back(kHexDigits[bytes[i] & 0x0F]);
    }
    return out;
}

Bytes HexToBytes(TextView text) {
    Bytes out;
    out.reserve(text.size() / 2);
    int high = -1;
    for (char16_t c : text) {
        const int digit = hexValue(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    return out;
}

Bytes GetKeyBytes(TextView password, int keyBits, bool hexMode) {
    if (hexMode) {
        Bytes key = HexToBytes(password);
        if (static_cast<int>(key.size()) * 8 == keyBits) return key;
    }
    Bytes key = gbkBytes(password);
    key.resize(32, 0);
    return key;
}

Text proposedEncryptedName(TextView source) {
    return Text(source) + Text(kAesExtension);
}

Text proposedDecryptedName(TextView source) {
    const std::size_t at = source.rfind(kAesExtension);
    if (at == TextView::npos || at + kAesExtension.size() != source.size()) return {};
    return Text(source.substr(0, at));
}

int FileJob::run(cRijndael& cipher) const {
    cipher.SetCipherKey(key, keyBits);
    return direction == Direction::Encrypt ? cipher.FileEncrypt(source, destination)
                                           : cipher.FileDecrypt(destination, source);
}

cRijndael& AesCommands::cipher() {
    if (!cipher_) {
        cipher_ = std::make_unique<cRijndael>();
        cipher_->SetMessageSink([this](const Text& body) { panel_.message(body); });
    }
    return *cipher_;
}

Bytes AesCommands::keyBytes() {
    return GetKeyBytes(panel_.password(), panel_.keySize(), panel_.hexMode());
}

bool AesCommands::ShowText(Text text) {
    if (text.size() > kTextBoxLimit) {
        panel_.informationMessage(Text(kTextTooLarge));
        return false;
    }
    panel_.setData(std::move(text));
    return true;
}

void AesCommands::EncryptText() {
    const Text data = panel_.data();
    if (data.empty()) return panel_.message(u"No Plaintext");
    if (panel_.password().empty()) return panel_.message(u"No Password");
    const int keyBits = panel_.keySize();
    const int blockBits = panel_.blockSize();
    const Bytes key = keyBytes();

    panel_.setStatus(kStatusConverting);
    const Bytes plaintext = panel_.hexMode() ? HexToBytes(data) : gbkBytes(data);
    if (plaintext.empty()) {
        panel_.message(u"Text not Hex data");
        return panel_.setStatus(u"");
    }
    panel_.setStatus(kStatusEncryptingData);
    cipher().SetCipherKey(key, keyBits);
    Bytes ciphertext;
    cipher().ArrayEncrypt(plaintext, ciphertext, 0);

    panel_.setStatus(kStatusConverting);
    ShowText(HexDisplay(ciphertext, ciphertext.size(), static_cast<std::size_t>(blockBits / 8)));
    panel_.setStatus(u"");
}

void AesCommands::DecryptText() {
    const Text data = panel_.data();
    if (data.empty()) return panel_.message(u"No Ciphertext");
    if (panel_.password().empty()) return panel_.message(u"No Password");
    const int keyBits = panel_.keySize();
    const int blockBits = panel_.blockSize();
    const Bytes key = keyBytes();

    panel_.setStatus(kStatusConverting);
    const Bytes ciphertext = HexToBytes(data);
    if (ciphertext.empty()) {
        panel_.message(u"Text not Hex data");
        return panel_.setStatus(u"");
    }
    panel_.setStatus(kStatusDecryptingData);
    cipher().SetCipherKey(key, keyBits);
    Bytes plaintext;
    if (cipher().ArrayDecrypt(plaintext, ciphertext, 0) != 0) return panel_.setStatus(u"");

    panel_.setStatus(kStatusConverting);
    if (panel_.hexMode()) {
        ShowText(HexDisplay(plaintext, plaintext.size(), static_cast<std::size_t>(blockBits / 8)));
    } else {
        // The zero fill comes back as NUL characters at the end of the text.
        ShowText(
            gbk::toText(std::string_view(reinterpret_cast<const char*>(plaintext.data()), plaintext.size())));
    }
    panel_.setStatus(u"");
}

void AesCommands::EncryptFile() {
    if (panel_.password().empty()) return panel_.message(u"No Password");
    const Text source = panel_.chooseFile({false, u"File to Encrypt", u"*.*|*.*", {}});
    if (source.empty()) return;
    const Text destination = panel_.chooseFile(
        {true, u"Save Encrypted Data As ...", u"*.aes|*.aes|*.*|*.*", proposedEncryptedName(source)});
    if (destination.empty()) return;
    // The old destination is replaced only once the new one is complete (see cRijndael::FileEncrypt).
    const FileJob job{FileJob::Direction::Encrypt, source, destination, keyBytes(), panel_.keySize()};
    panel_.setStatus(kStatusEncryptingFile);
    panel_.runFileJob(job, cipher());
    panel_.setStatus(u"");
}

void AesCommands::DecryptFile() {
    if (panel_.password().empty()) return panel_.message(u"No Password");
    const Text source = panel_.chooseFile({false, u"File to Decrypt", u"*.aes|*.aes|*.*|*.*", {}});
    if (source.empty()) return;
    const Text destination =
        panel_.chooseFile({true, u"Save Decrypted Data As ...", u"*.*|*.*", proposedDecryptedName(source)});
    if (destination.empty()) return;
    const FileJob job{FileJob::Direction::Decrypt, source, destination, keyBytes(), panel_.keySize()};
    panel_.setStatus(kStatusDecryptingFile);
    panel_.runFileJob(job, cipher());
    panel_.setStatus(u"");
}

}  // namespace xf
