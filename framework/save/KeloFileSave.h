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

    // The JSON reader would wrap a number that is too big for T; refuse it instead. Errors name the kind of
    // fault, never the value: a saved file may hold what should not reach a log.
    template <class T>
    static T FromJson(const nlohmann::json& json) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (!json.is_number_integer()) throw FormatError(std::string("The JSON holds ") + json.type_name() + ", not a whole number.");
            using Limits = std::numeric_limits<T>;
            bool fits;
            if (json.is_number_unsigned()) {
                fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
            } else {
                const auto v = json.get<std::int64_t>();
                fits = v >= static_cast<std::int64_t>(Limits::min()) &&
                       (std::is_unsigned_v<T> || v <= static_cast<std::int64_t>(Limits::max()));
            }
            if (!fits) throw FormatError("The JSON number does not fit the asked type.");
        } else if constexpr (std::is_default_constructible_v<T> &&
                             std::is_constructible_v<nlohmann::json, const T&>) {
            CheckWholeNumbers(json, nlohmann::json(T{}));
        }
        return json.template get<T>();
    }

    // The JSON reader casts a fraction to a whole-number member unchecked (3e128 into an int). The
    // document a default value writes tells where whole numbers belong; a file with a fraction there is
    // refused. Arrays are checked against the default's elements; what the default leaves empty is not.
    static void CheckWholeNumbers(const nlohmann::json& file, const nlohmann::json& shape);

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
