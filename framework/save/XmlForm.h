#pragma once
// How a type outside the save store's table becomes XML and back. A type opts in by specialising
// XmlForm<T> with Write(node, value) and Read(node); the root element is named after the type.
#include <charconv>
#include <concepts>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <type_traits>

#include "framework/StringExtensions.h"

namespace Kelo::Save {

template <class T>
struct XmlForm;  // static void Write(pugi::xml_node root, const T&); static T Read(pugi::xml_node root);

template <class T>
concept HasXmlForm = requires(pugi::xml_node node, const T& value) {
    XmlForm<T>::Write(node, value);
    { XmlForm<T>::Read(node) } -> std::convertible_to<T>;
};

template <class T>
concept XmlScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

// The text of one number, bool or string in an element of its own. A string is kept byte for byte; one
// holding a NUL, which XML cannot carry, is refused. Errors name the element and the fault, never the
// text, which may be a secret.
struct XmlScalarText {
    template <XmlScalar V>
    static void Set(pugi::xml_node node, const V& value) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (value.find('\0') != std::string::npos)
                throw FormatError("The text of <" + std::string(node.name()) +
                                  "> holds a NUL character, which XML cannot hold.");
            node.text().set(value.c_str(), value.size());
        } else if constexpr (std::is_same_v<V, bool>) {
            node.text().set(value ? "true" : "false");
        } else {
            char buffer[64];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            node.text().set(buffer, static_cast<std::size_t>(end - buffer));
        }
    }

    template <XmlScalar V>
    static V Get(pugi::xml_node node) {
        const std::string text = node.text().get();
        if constexpr (std::is_same_v<V, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<V, bool>) {
            if (text == "true") return true;
            if (text == "false") return false;
            throw Refuse(node, "is neither true nor false");
        } else {
            V value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc::result_out_of_range) throw Refuse(node, "holds a number out of its range");
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                throw Refuse(node, "does not hold a number of its kind");
            return value;
        }
    }

private:
    static FormatError Refuse(pugi::xml_node node, const char* fault) {
        return FormatError("The XML element <" + std::string(node.name()) + "> " + fault + ".");
    }
};

// One child element per field, its text the value; reading refuses a missing or malformed field by name.
struct XmlFields {
    template <class V>
    static void Set(pugi::xml_node node, const char* name, const V& value) {
        static_assert(XmlScalar<V>, "XmlFields holds numbers, bools and strings");
        XmlScalarText::Set(node.append_child(name), value);
    }

    template <class V>
    static V Get(pugi::xml_node node, const char* name) {
        static_assert(XmlScalar<V>, "XmlFields holds numbers, bools and strings");
        pugi::xml_node child = node.child(name);
        if (!child) throw FormatError("The XML element <" + std::string(node.name()) + "> has no <" + name + ">.");
        return XmlScalarText::Get<V>(child);
    }
};

}  // namespace Kelo::Save
