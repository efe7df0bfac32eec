// A file of the file save, in each of its three forms, read as several types. A file that does not read
// gives the type's default with an error line; nothing escapes.
#include <fstream>

#include "FuzzSupport.h"
#include "framework/save/KeloFileSave.h"

using Kelo::Save::FileFormat;
using Kelo::Save::KeloFileSave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    static const std::filesystem::path folder = fuzz::ScratchFolder("file-save");
    const std::string path = (folder / "value").string();
    std::ofstream(path, std::ios::binary) << fuzz::Text(data, size);
    for (FileFormat form : {FileFormat::Binary, FileFormat::Xml, FileFormat::Json}) {
        KeloFileSave save(form);
        save.ReadFromFile<int>(path);
        save.ReadFromFile<unsigned long long>(path);
        save.ReadFromFile<double>(path);
        save.ReadFromFile<std::string>(path);
        save.ReadFromFile<fuzz::Record>(path);
        save.ReadFromFile<fuzz::Tally>(path);
    }
    return 0;
}
