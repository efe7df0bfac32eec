#pragma once
// Typed values under text keys in the engine's preference store. The stored key is the caller's key
// followed by a type word, so one key may hold values of several types side by side. Thirteen types map
// onto int, float and text entries; any other type goes through its XmlForm as text.
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "framework/save/XmlForm.h"
#include "framework/save/XmlValue.h"

namespace Kelo::Save {

// The date-time row: an instant, stored as local time with its offset, to the second.
using DateTime = std::chrono::sys_seconds;

template <class T>
struct IsSystemTimePoint : std::false_type {};
template <class D>
struct IsSystemTimePoint<std::chrono::time_point<std::chrono::system_clock, D>> : std::true_type {};

class KeloSave {
public:
    using SaveAction = std::function<void(const std::string& key, const std::any& value)>;
    using LoadAction = std::function<std::any(const std::string& key)>;
    using ExistsAction = std::function<bool(const std::string& key)>;
    using DeleteAction = std::function<void(const std::string& key)>;

    // A longer object text is refused when written and when read.
    static constexpr std::size_t MaxObjectTextBytes = XmlValue::MaxDocumentBytes;

    template <class T>
    static void Save(const std::string& key, const T& value);
    // The stored value, or T's default when there is none.
    template <class T>
    static T Load(const std::string& key) {
        return Load<T>(key, T{});
    }
    template <class T>
    static T Load(const std::string& key, T defaultValue) {
        if (!HasKey<T>(key)) return defaultValue;
        return LoadValues<T>(key);
    }
    template <class T>
    static bool HasKey(const std::string& key);
    template <class T>
    static void Delete(const std::string& key);

private:
    // In the order the dispatch tries them.
    enum class Form { Int, Float, String, Bool, Double, Long, Byte, Short, Char, DateTime, UInt, ULong, UShort };

    struct Actions {
        SaveAction save;
        LoadAction load;
        ExistsAction exists;
        DeleteAction remove;
    };

    template <class T>
    static constexpr std::optional<Form> FormOf();
    static Actions ActionsFor(Form form);
    // Boxes a value held by an any in its row's own type, testing the run-time type in dispatch order.
    static std::optional<std::pair<Form, std::any>> Rebox(const std::any& value);
    template <class T>
    static bool TryRebox(const std::any& value, std::optional<std::pair<Form, std::any>>& out);
    static void SaveBoxed(const std::string& key, const std::any& value);

    template <class T>
    static T LoadValues(const std::string& key);
    template <class T>
    static std::any Box(const T& value);
    template <class T>
    static T Unbox(const std::any& boxed);

    template <class T>
    static void SetObject(const std::string& key, const T& value);
    template <class T>
    static T GetObject(const std::string& key);
    template <class T>
    static std::string ObjectKey(const std::string& key) {
        return key + (std::is_same_v<T, std::any> ? std::string("Object") : engine::ShortTypeName<T>());
    }
    static void StoreObjectText(const std::string& key, const std::string& text);
    static std::string ObjectText(const std::string& key);
    static pugi::xml_node ParseObjectText(pugi::xml_document& doc, const std::string& text, const std::string& root);
    static bool ObjectExists(const std::string& key);
    static void DeleteObject(const std::string& key);
    static void LogSaveError(const std::string& description);
    static void LogLoadError(const std::string& description);
};

template <class T>
constexpr std::optional<KeloSave::Form> KeloSave::FormOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, int>) return Form::Int;
    else if constexpr (std::is_same_v<U, float>) return Form::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, const char*>) return Form::String;
    else if constexpr (std::is_same_v<U, bool>) return Form::Bool;
    else if constexpr (std::is_same_v<U, double>) return Form::Double;
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) return Form::Long;
    else if constexpr (std::is_same_v<U, unsigned char>) return Form::Byte;
    else if constexpr (std::is_same_v<U, short>) return Form::Short;
    else if constexpr (std::is_same_v<U, char16_t>) return Form::Char;
    else if constexpr (IsSystemTimePoint<U>::value) return Form::DateTime;
    else if constexpr (std::is_same_v<U, unsigned>) return Form::UInt;
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>) return Form::ULong;
    else if constexpr (std::is_same_v<U, unsigned short>) return Form::UShort;
    else return std::nullopt;
}

template <class T>
void KeloSave::Save(const std::string& key, const T& value) {
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>)
        Save<const char*>(key, value);
    else if constexpr (std::is_same_v<T, std::any>)
        SaveBoxed(key, value);
    else if constexpr (std::is_same_v<T, const char*>)
        SaveBoxed(key, value ? std::any(std::string(value)) : std::any());
    else if constexpr (constexpr auto form = FormOf<T>(); form.has_value())
        ActionsFor(*form).save(key, Box(value));
    else
        SetObject<T>(key, value);
}

template <class T>
bool KeloSave::HasKey(const std::string& key) {
    if constexpr (constexpr auto form = FormOf<T>(); form.has_value())
        return ActionsFor(*form).exists(key);
    else
        return ObjectExists(ObjectKey<T>(key));
}

template <class T>
void KeloSave::Delete(const std::string& key) {
    if constexpr (constexpr auto form = FormOf<T>(); form.has_value())
        ActionsFor(*form).remove(key);
    else
        DeleteObject(ObjectKey<T>(key));
}

template <class T>
T KeloSave::LoadValues(const std::string& key) {
    static_assert(!std::is_pointer_v<T>, "load texts as std::string");
    if constexpr (constexpr auto form = FormOf<T>(); form.has_value())
        return Unbox<T>(ActionsFor(*form).load(key));
    else
        return GetObject<T>(key);
}

// Each row travels as one type: 64-bit integers as their fixed-width types, dates to the second.
template <class T>
std::any KeloSave::Box(const T& value) {
    constexpr Form form = *FormOf<T>();
    if constexpr (form == Form::Long)
        return std::any(static_cast<std::int64_t>(value));
    else if constexpr (form == Form::ULong)
        return std::any(static_cast<std::uint64_t>(value));
    else if constexpr (form == Form::DateTime)
        return std::any(std::chrono::floor<std::chrono::seconds>(value));
    else
        return std::any(value);
}

template <class T>
T KeloSave::Unbox(const std::any& boxed) {
    constexpr Form form = *FormOf<T>();
    if constexpr (form == Form::Long)
        return static_cast<T>(std::any_cast<std::int64_t>(boxed));
    else if constexpr (form == Form::ULong)
        return static_cast<T>(std::any_cast<std::uint64_t>(boxed));
    else if constexpr (form == Form::DateTime)
        return std::chrono::time_point_cast<typename T::duration>(std::any_cast<DateTime>(boxed));
    else
        return std::any_cast<T>(boxed);
}

template <class T>
void KeloSave::SetObject(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, std::any>) {
        LogSaveError(value.has_value() ? "A value of this type has no XML form." : "The value is null.");
    } else {
        static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> to save this type");
        try {
            pugi::xml_document doc;
            XmlForm<T>::Write(doc.append_child(engine::ShortTypeName<T>().c_str()), value);
            StoreObjectText(ObjectKey<T>(key), XmlValue::Text(doc, true));
        } catch (const std::exception& e) {
            LogSaveError(e.what());
        }
    }
}

template <class T>
T KeloSave::GetObject(const std::string& key) {
    if constexpr (std::is_same_v<T, std::any>) {
        LogLoadError("A general object cannot be read back from its text.");
        return T{};
    } else {
        static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> to load this type");
        try {
            pugi::xml_document doc;
            return XmlForm<T>::Read(ParseObjectText(doc, ObjectText(ObjectKey<T>(key)), engine::ShortTypeName<T>()));
        } catch (const std::exception& e) {
            LogLoadError(e.what());
            return T{};
        }
    }
}

}  // namespace Kelo::Save
