// The save store's rows as a damaged or hand-edited store holds them: the text rows (byte, char, date,
// the eight bytes of a 64-bit row) and the object rows (XML), each read back as the game would. A text
// row that does not read throws FormatError to the caller; an object row gives its default with an
// error line; nothing else escapes.
#include "FuzzSupport.h"
#include "engine/prefs/Prefs.h"
#include "framework/StringExtensions.h"
#include "framework/save/KeloSave.h"

using engine::Prefs;
using Kelo::Save::KeloSave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
    const std::vector<std::string> texts = fuzz::Split(fuzz::Text(data, size), 6);
    Prefs::SetString("kbyte", texts[0]);
    Prefs::SetString("kchar", texts[1]);
    Prefs::SetString("kDateTime", texts[2]);
    // The eight byte entries of a 64-bit row, split at commas.
    const std::vector<std::string> bytes = fuzz::Split(texts[3], 8, ',');
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string index = std::to_string(i);
        Prefs::SetString(std::string("klong").append(index).append("byte"), bytes[i]);
        Prefs::SetString(std::string("kulong").append(index).append("byte"), bytes[i]);
    }
    // Appended rather than "k" + name: GCC 12 warns falsely on a literal plus a temporary string.
    Prefs::SetString(std::string("k").append(engine::ShortTypeName<fuzz::Record>()), texts[4]);
    Prefs::SetString("kObject", texts[5]);

    // A text row that does not read fails the load, by design: the caller gets the FormatError.
    auto textRow = [](auto load) {
        try {
            load();
        } catch (const Kelo::FormatError&) {
        }
    };
    textRow([] { KeloSave::Load<unsigned char>("k"); });
    textRow([] { KeloSave::Load<char16_t>("k"); });
    textRow([] { KeloSave::Load<Kelo::Save::DateTime>("k"); });
    textRow([] { KeloSave::Load<long long>("k"); });
    textRow([] { KeloSave::Load<unsigned long long>("k"); });
    textRow([] { KeloSave::Load<double>("k"); });
    // An object row that does not read gives the default with an error line.
    KeloSave::Load<fuzz::Record>("k");
    KeloSave::Load<std::any>("k");
    return 0;
}
