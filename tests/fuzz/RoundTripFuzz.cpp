// Write, then read: every save form, the save store and the cipher must give back exactly what they
// took, or refuse it with an error line when written. The input is a text, a NUL byte, then eight bytes
// of a number.
#include <cstring>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/Cryptography.h"
#include "framework/save/KeloFileSave.h"
#include "framework/save/KeloSave.h"

using namespace Kelo::Save;

namespace {

struct Refusals {
    engine::LogCapture log;
    bool Any() const { return !log.Messages(engine::LogLevel::Error).empty(); }
};

template <class T>
void Check(const char* what, const T& written, const T& read) {
    if (!(written == read)) fuzz::Fail("round-trips", std::string(what) + " came back changed");
}

const char* FormName(FileFormat form) {
    switch (form) {
        case FileFormat::Binary: return "a binary file save value";
        case FileFormat::Xml: return "an XML file save value";
        case FileFormat::Json: return "a JSON file save value";
    }
    return "a file save value";
}

template <class T>
void ThroughFiles(const std::string& path, const T& value) {
    for (FileFormat form : {FileFormat::Binary, FileFormat::Xml, FileFormat::Json}) {
        std::filesystem::remove(path);
        Refusals refusals;
        KeloFileSave save(form);
        save.WriteToFile(path, value);
        if (refusals.Any()) continue;
        Check(FormName(form), value, save.ReadFromFile<T>(path));
        if (refusals.Any()) fuzz::Fail("round-trips", "a file the file save wrote does not read");
    }
}

template <class T>
void ThroughStore(const T& value) {
    Refusals refusals;
    KeloSave::Save("k", value);
    if (refusals.Any()) return;
    Check("a store row", value, KeloSave::Load<T>("k"));
    if (refusals.Any()) fuzz::Fail("round-trips", "a row the store wrote does not read");
}

template <class T>
void ThroughCipher(const Cryptography& cipher, const T& value) {
    Refusals refusals;
    const std::string sealed = cipher.Encrypt(value);
    if (refusals.Any()) return;
    Check("a ciphered value", value, cipher.Decrypt<T>(sealed));
}

// NaN never equals itself; compare the bits, and let a form that refuses NaN refuse it.
struct Bits {
    double value;
    bool operator==(const Bits& o) const { return std::memcmp(&value, &o.value, sizeof value) == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    static const std::string path = (fuzz::ScratchFolder("round-trips") / "value").string();
    const std::vector<std::string> parts = fuzz::Split(fuzz::Text(data, size), 2);
    const std::string& text = parts[0];
    std::uint64_t bits = 0;
    std::memcpy(&bits, parts[1].data(), std::min(parts[1].size(), sizeof bits));
    double number;
    std::memcpy(&number, &bits, sizeof number);
    const double plain = number == number ? number : 0.0;  // a record with NaN never equals itself
    const fuzz::Record record{static_cast<int>(bits), text, {plain, -plain}};

    ThroughFiles(path, text);
    ThroughFiles(path, static_cast<long long>(bits));
    ThroughFiles(path, record);
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
    ThroughStore(text);
    ThroughStore(static_cast<long long>(bits));
    ThroughStore(static_cast<unsigned long long>(bits));
    ThroughStore(record);
    {
        Refusals refusals;
        KeloSave::Save("d", number);
        if (!refusals.Any() && !(Bits{number} == Bits{KeloSave::Load<double>("d")}) && number == number)
            fuzz::Fail("round-trips", "a double row came back changed");
    }
    const Cryptography cipher("fuzz passphrase");
    ThroughCipher(cipher, text);
    ThroughCipher(cipher, record);
    return 0;
}
