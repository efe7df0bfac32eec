// The cipher's inputs: a passphrase, a NUL byte, then the text to decipher, read as several types. Bad
// Base64, a wrong passphrase or a text that is no document of the type gives the default with an error
// line; nothing escapes.
#include "FuzzSupport.h"
#include "framework/save/Cryptography.h"

using Kelo::Save::Cryptography;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    const std::vector<std::string> parts = fuzz::Split(fuzz::Text(data, size), 2);
    const Cryptography cipher(parts[0]);
    cipher.Decrypt<int>(parts[1]);
    cipher.Decrypt<std::string>(parts[1]);
    cipher.Decrypt<fuzz::Record>(parts[1]);
    try {
        cipher.DecryptString(parts[1]);
    } catch (const Kelo::FormatError&) {
    }
    try {
        Cryptography::FromBase64(parts[1]);
    } catch (const Kelo::FormatError&) {
    }
    return 0;
}
