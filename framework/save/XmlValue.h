#pragma once
// The XML document of one value, shared by the file save and the cipher helper. Numbers, bools and texts
// are the root element's text; any other type goes through its XmlForm. The root is named after the type.
#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "framework/save/XmlForm.h"

namespace Kelo::Save {

template <class T>
concept XmlScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

struct XmlValue {
    // Documents longer than this are refused when written and when read.
    static constexpr std::size_t MaxDocumentBytes = 1 << 20;

    template <class T>
    static std::string Write(const T& value) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child(RootName<T>().c_str());
        if constexpr (XmlScalar<T>) {
            root.text().set(ScalarText(value).c_str());
        } else {
            static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> for this type");
            XmlForm<T>::Write(root, value);
        }
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        std::string text = out.str();
        if (text.size() > MaxDocumentBytes) throw std::length_error(TooLong(text.size()));
        return text;
    }

    template <class T>
    static T Read(const std::string& text) {
        pugi::xml_document doc;
        pugi::xml_node root = Parse(doc, text, RootName<T>());
        if constexpr (XmlScalar<T>) {
            return ParseScalar<T>(root.text().get());
        } else {
            static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> for this type");
            return XmlForm<T>::Read(root);
        }
    }

    template <class T>
    static std::string RootName() {
        if constexpr (std::is_same_v<T, std::string>) return "string";
        else return engine::ShortTypeName<T>();
    }

    // Reads a document whose root element is root: refuses one over the size limit, a malformed one and
    // one with a document type declaration (so no entities beyond the predefined ones).
    static pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text, const std::string& root);

private:
    static std::string TooLong(std::size_t size);

    template <class T>
    static std::string ScalarText(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) return value;
        else if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
        else {
            char buffer[64];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, end);
        }
    }

    template <class T>
    static T ParseScalar(const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (text == "true") return true;
            if (text == "false") return false;
            throw FormatError("The XML holds '" + text + "', which is not a bool.");
        } else {
            T value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                throw FormatError("The XML holds '" + text + "', which is not a " + RootName<T>() + ".");
            return value;
        }
    }
};

}  // namespace Kelo::Save
