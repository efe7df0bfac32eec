// The level pack as the game and the pack checker read it: the manifest, a NUL byte, then the sheet.
// A refusal is a LevelPackError; anything else that escapes is a finding.
#include "FuzzSupport.h"
#include "gameplay/LevelPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Split(fuzz::Text(data, size), 2);
    try {
        const LevelCatalog catalog = LevelPack::Read(parts[1], parts[0]);
        // What the checker accepts, the game must be able to select.
        for (int index = 0; index < 2 * static_cast<int>(catalog.levels.size()) + 1; ++index) catalog.Select(index);
    } catch (const LevelPackError&) {
    }
    return 0;
}
