#pragma once
// One value per file, in a binary, XML or JSON form chosen when the saver is made. Failures are error
// lines, never exceptions, except a form value that names no form. A write goes to a side file first and
// replaces the old file only once whole, so a failed write loses nothing.
#include <functional>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Json.h"
#include "framework/save/BinaryForm.h"
#include "framework/save/XmlValue.h"

namespace Kelo::Save {

enum class FileFormat { Binary = 0, Xml = 1, Json = 2 };

class KeloFileSave {
public:
    template <class T>
    using SaveAction = std::function<void(const std::string& filePath, const T& toSave)>;
    template <class T>
    using LoadAction = std::function<T(const std::string& filePath)>;

    // Larger files are refused when read.
    static constexpr std::uintmax_t MaxFileBytes = 16u << 20;

    explicit KeloFileSave(FileFormat fileFormat_) : fileFormat(fileFormat_) {}

    template <class T>
    void WriteToFile(const std::string& filePath, const T& toSave) {
        SaveAction<T> writer = WriterFor<T>();
        writer(filePath, toSave);
    }

    // T's default when there is no file; also T's default (logged) when the file does not read.
    template <class T>
    T ReadFromFile(const std::string& filePath) {
        return ReadFromFile<T>(filePath, T{});
    }
    template <class T>
    T ReadFromFile(const std::string& filePath, T defaultValue) {
        if (!Exists(filePath)) return defaultValue;
        return ReadFile<T>(filePath);
    }

    FileFormat fileFormat;

private:
    template <class T>
    SaveAction<T> WriterFor() const {
        switch (fileFormat) {
            case FileFormat::Json: return [](const std::string& p, const T& v) { WriteJson(p, v); };
            case FileFormat::Xml: return [](const std::string& p, const T& v) { WriteXml(p, v); };
            case FileFormat::Binary: return [](const std::string& p, const T& v) { WriteBinary(p, v); };
        }
        throw std::invalid_argument(UnknownFormat());
    }

    template <class T>
    T ReadFile(const std::string& filePath) const {
        LoadAction<T> reader;
        switch (fileFormat) {
            case FileFormat::Json: reader = ReadJson<T>; break;
            case FileFormat::Xml: reader = ReadXml<T>; break;
            case FileFormat::Binary: reader = ReadBinary<T>; break;
            default: throw std::invalid_argument(UnknownFormat());
        }
        return reader(filePath);
    }

    template <class T>
    static void WriteBinary(const std::string& filePath, const T& toSave) {
        Guarded([&] {
            static_assert(HasBinaryForm<T>, "specialise Kelo::Save::BinaryForm<T> to save this type");
            BinaryWriter writer;
            BinaryForm<T>::Write(writer, toSave);
            ReplaceFile(filePath, Magic() + writer.Bytes());
        });
    }
    template <class T>
    static void WriteXml(const std::string& filePath, const T& toSave) {
        Guarded([&] { ReplaceFile(filePath, XmlValue::Write(toSave)); });
    }
    template <class T>
    static void WriteJson(const std::string& filePath, const T& toSave) {
        Guarded([&] { ReplaceFile(filePath, JsonText(nlohmann::json(toSave))); });
    }

    template <class T>
    static T ReadBinary(const std::string& filePath) {
        T value{};
        GuardedRead([&] {
            const std::string bytes = Contents(filePath);
            if (bytes.compare(0, Magic().size(), Magic()) != 0)
                throw FormatError("The file does not start as a binary save does.");
            const std::string body = bytes.substr(Magic().size());
            BinaryReader reader(body);
            T read = BinaryForm<T>::Read(reader);
            reader.End();
            value = std::move(read);
        });
        return value;
    }
    template <class T>
    static T ReadXml(const std::string& filePath) {
        T value{};
        GuardedRead([&] { value = XmlValue::Read<T>(Contents(filePath)); });
        return value;
    }
    template <class T>
    static T ReadJson(const std::string& filePath) {
        T value{};
        GuardedRead([&] { value = FromJson<T>(engine::ParseJson(Contents(filePath))); });
        return value;
    }

    template <class T>
    static T FromJson(const nlohmann::json& json) {
        CheckNumbers<T>(json, "");
        return json.template get<T>();
    }

    // The JSON reader would wrap a number that is too big for a whole-number T and cast a fraction to it
    // unchecked (3e128 into an int, undefined behaviour); refuse both instead, also inside records and
    // lists. Errors name the place and the kind of fault, never the value: a saved file may hold what
    // should not reach a log.
    template <class T>
    static void CheckNumbers(const nlohmann::json& json, const std::string& where) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (!json.is_number_integer())
                throw FormatError("The JSON value at \"" + Place(where) + "\" is " +
                                  (json.is_number_float() ? std::string("a fraction") : std::string(json.type_name())) +
                                  ", not a whole number.");
            using Limits = std::numeric_limits<T>;
            bool fits;
            if (json.is_number_unsigned()) {
                fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
            } else {
                const auto v = json.get<std::int64_t>();
                fits = v >= static_cast<std::int64_t>(Limits::min()) &&
                       (std::is_unsigned_v<T> || v <= static_cast<std::int64_t>(Limits::max()));
            }
            if (!fits) throw FormatError("The JSON number at \"" + Place(where) + "\" does not fit the asked type.");
        } else if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
            // Where whole numbers belong, T itself tells: read the file with every fraction made 0 and write
            // that back. Whole-number places come out as integers, in lists as long as the file's.
            CheckWholeNumbers(json, nlohmann::json(WithoutFractions(json).template get<T>()), where);
        }
    }

    // A fraction in the file where the shape, written from T, holds a whole number is refused.
    static void CheckWholeNumbers(const nlohmann::json& file, const nlohmann::json& shape, const std::string& where);
    static nlohmann::json WithoutFractions(const nlohmann::json& json);
    static std::string Place(const std::string& where) { return where.empty() ? "/" : where; }

    // The JSON text of a value; refuses NaN and infinities, which JSON cannot hold (the writer would put
    // null in their place and the value would not read back).
    static std::string JsonText(const nlohmann::json& json);
    static const std::string& Magic();
    static bool Exists(const std::string& filePath);
    static std::string Contents(const std::string& filePath);
    static void ReplaceFile(const std::string& filePath, const std::string& contents);
    static void Guarded(const std::function<void()>& write);
    static void GuardedRead(const std::function<void()>& read);
    std::string UnknownFormat() const;
};

}  // namespace Kelo::Save
