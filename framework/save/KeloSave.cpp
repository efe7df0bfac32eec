#include "framework/save/KeloSave.h"

#include "framework/save/XmlValue.h"

#include <bit>
#include <stdexcept>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/SavedText.h"

namespace Kelo::Save {
namespace {

using engine::Prefs;

// ---- the 64-bit scheme: eight byte entries J + "long" + i + "byte", byte 0 the least significant ----

std::string ByteKey(const std::string& key) { return key + "byte"; }
std::string LongByteKey(const std::string& key, int i) { return ByteKey(key + "long" + std::to_string(i)); }

void SetByte(const std::string& key, unsigned char value) { Prefs::SetString(ByteKey(key), std::to_string(value)); }
unsigned char GetByte(const std::string& key) {
    const std::string entry = ByteKey(key);
    return SavedText::ParseByte(entry, Prefs::GetString(entry));
}

void SetBits64(const std::string& key, std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) SetByte(key + "long" + std::to_string(i), static_cast<unsigned char>(bits >> (8 * i)));
}
std::uint64_t GetBits64(const std::string& key) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(GetByte(key + "long" + std::to_string(i))) << (8 * i);
    return bits;
}
bool HasBits64(const std::string& key) {
    for (int i = 0; i < 8; ++i)
        if (!Prefs::HasKey(LongByteKey(key, i))) return false;
    return true;
}
void DeleteBits64(const std::string& key) {
    for (int i = 0; i < 8; ++i) Prefs::DeleteKey(LongByteKey(key, i));
}

// ---- rows ----

using Actions = std::tuple<KeloSave::SaveAction, KeloSave::LoadAction, KeloSave::ExistsAction, KeloSave::DeleteAction>;

// A row held in one entry under key + word.
template <class Set, class Get>
Actions SingleEntry(const char* word, Set set, Get get) {
    auto entry = [word](const std::string& key) { return key + word; };
    return {[=](const std::string& key, const std::any& v) { set(entry(key), v); },
            [=](const std::string& key) { return get(entry(key)); },
            [=](const std::string& key) { return Prefs::HasKey(entry(key)); },
            [=](const std::string& key) { Prefs::DeleteKey(entry(key)); }};
}

// A row held in the eight byte entries under key + word.
template <class ToBits, class FromBits>
Actions Bits64(const char* word, ToBits toBits, FromBits fromBits) {
    auto base = [word](const std::string& key) { return key + word; };
    return {[=](const std::string& key, const std::any& v) { SetBits64(base(key), toBits(v)); },
            [=](const std::string& key) { return fromBits(GetBits64(base(key))); },
            [=](const std::string& key) { return HasBits64(base(key)); },
            [=](const std::string& key) { DeleteBits64(base(key)); }};
}

template <class T>
T As(const std::any& v) {
    return std::any_cast<T>(v);
}

}  // namespace

KeloSave::Actions KeloSave::ActionsFor(Form form) {
    auto made = [form] {
        switch (form) {
            case Form::Int:
                return SingleEntry("int", [](const std::string& k, const std::any& v) { Prefs::SetInt(k, As<int>(v)); },
                                   [](const std::string& k) { return std::any(Prefs::GetInt(k)); });
            case Form::Float:
                return SingleEntry("float", [](const std::string& k, const std::any& v) { Prefs::SetFloat(k, As<float>(v)); },
                                   [](const std::string& k) { return std::any(Prefs::GetFloat(k)); });
            case Form::String:
                return SingleEntry("string", [](const std::string& k, const std::any& v) { Prefs::SetString(k, As<std::string>(v)); },
                                   [](const std::string& k) { return std::any(Prefs::GetString(k)); });
            case Form::Bool:
                return SingleEntry("bool", [](const std::string& k, const std::any& v) { Prefs::SetString(k, As<bool>(v) ? "1" : "0"); },
                                   [](const std::string& k) { return std::any(Prefs::GetString(k) == "1"); });
            case Form::Double:
                return Bits64("double", [](const std::any& v) { return std::bit_cast<std::uint64_t>(As<double>(v)); },
                              [](std::uint64_t bits) { return std::any(std::bit_cast<double>(bits)); });
            case Form::Long:
                return Bits64("", [](const std::any& v) { return static_cast<std::uint64_t>(As<std::int64_t>(v)); },
                              [](std::uint64_t bits) { return std::any(static_cast<std::int64_t>(bits)); });
            case Form::Byte:
                return SingleEntry(
                    "byte", [](const std::string& k, const std::any& v) { Prefs::SetString(k, std::to_string(As<unsigned char>(v))); },
                    [](const std::string& k) { return std::any(SavedText::ParseByte(k, Prefs::GetString(k))); });
            case Form::Short:
                return SingleEntry("short", [](const std::string& k, const std::any& v) { Prefs::SetInt(k, As<short>(v)); },
                                   [](const std::string& k) { return std::any(static_cast<short>(Prefs::GetInt(k) & 0xFFFF)); });
            case Form::Char:
                return SingleEntry(
                    "char", [](const std::string& k, const std::any& v) { Prefs::SetString(k, SavedText::CharText(As<char16_t>(v))); },
                    [](const std::string& k) { return std::any(SavedText::ParseChar(k, Prefs::GetString(k))); });
            case Form::DateTime:
                return SingleEntry(
                    "DateTime",
                    [](const std::string& k, const std::any& v) { Prefs::SetString(k, SavedText::DateTimeText(As<DateTime>(v))); },
                    [](const std::string& k) { return std::any(SavedText::ParseDateTime(k, Prefs::GetString(k))); });
            case Form::UInt:
                return SingleEntry("uint", [](const std::string& k, const std::any& v) { Prefs::SetInt(k, static_cast<int>(As<unsigned>(v))); },
                                   [](const std::string& k) { return std::any(static_cast<unsigned>(Prefs::GetInt(k))); });
            case Form::ULong:
                return Bits64("ulong", [](const std::any& v) { return As<std::uint64_t>(v); },
                              [](std::uint64_t bits) { return std::any(bits); });
            case Form::UShort:
                break;
        }
        return SingleEntry("ushort", [](const std::string& k, const std::any& v) { Prefs::SetInt(k, As<unsigned short>(v)); },
                           [](const std::string& k) { return std::any(static_cast<unsigned short>(Prefs::GetInt(k) & 0xFFFF)); });
    }();
    return std::apply([](auto... actions) { return Actions{std::move(actions)...}; }, std::move(made));
}

template <class T>
bool KeloSave::TryRebox(const std::any& value, std::optional<std::pair<Form, std::any>>& out) {
    const T* held = std::any_cast<T>(&value);
    if (!held) return false;
    out.emplace(*FormOf<T>(), Box(*held));
    return true;
}

std::optional<std::pair<KeloSave::Form, std::any>> KeloSave::Rebox(const std::any& value) {
    std::optional<std::pair<Form, std::any>> out;
    using Clock = std::chrono::system_clock;
    (void)(TryRebox<int>(value, out) || TryRebox<float>(value, out) || TryRebox<std::string>(value, out) ||
           TryRebox<bool>(value, out) || TryRebox<double>(value, out) || TryRebox<long>(value, out) ||
           TryRebox<long long>(value, out) || TryRebox<unsigned char>(value, out) || TryRebox<short>(value, out) ||
           TryRebox<char16_t>(value, out) || TryRebox<DateTime>(value, out) ||
           TryRebox<Clock::time_point>(value, out) || TryRebox<unsigned>(value, out) ||
           TryRebox<unsigned long>(value, out) || TryRebox<unsigned long long>(value, out) ||
           TryRebox<unsigned short>(value, out));
    if (const char* const* text = std::any_cast<const char*>(&value); text && *text)
        out.emplace(Form::String, std::any(std::string(*text)));
    return out;
}

void KeloSave::SaveBoxed(const std::string& key, const std::any& value) {
    if (auto boxed = Rebox(value)) {
        ActionsFor(boxed->first).save(key, boxed->second);
        return;
    }
    SetObject<std::any>(key, value);
}

// ---- the object form ----

void KeloSave::StoreObjectText(const std::string& key, const std::string& text) {
    if (text.size() > MaxObjectTextBytes)
        throw std::length_error("The XML of " + key + " is " + std::to_string(text.size()) +
                                " bytes, more than the limit of " + std::to_string(MaxObjectTextBytes) + ".");
    Prefs::SetString(key, text);
}

std::string KeloSave::ObjectText(const std::string& key) { return Prefs::GetString(key); }

// The same guarded reading as every other XML document of the framework: a size limit, no document type.
pugi::xml_node KeloSave::ParseObjectText(pugi::xml_document& doc, const std::string& text, const std::string& root) {
    return XmlValue::Parse(doc, text, root);
}

bool KeloSave::ObjectExists(const std::string& key) { return Prefs::HasKey(key); }
void KeloSave::DeleteObject(const std::string& key) { Prefs::DeleteKey(key); }

void KeloSave::LogSaveError(const std::string& description) {
    engine::Log::Error("Error while saving: Read ERRORS-file.\n" + description);
}

void KeloSave::LogLoadError(const std::string& description) {
    engine::Log::Error("Error while loading: Read ERRORS-file.\n" + description);
}

}  // namespace Kelo::Save
