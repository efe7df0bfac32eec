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

// One child element per field, its text the value; reading refuses a missing or malformed field by name.
struct XmlFields {
    template <class V>
    static void Set(pugi::xml_node node, const char* name, const V& value) {
        pugi::xml_node child = node.append_child(name);
        if constexpr (std::is_same_v<V, std::string>) {
            child.text().set(value.c_str());
        } else if constexpr (std::is_same_v<V, bool>) {
            child.text().set(value ? "true" : "false");
        } else {
            static_assert(std::is_arithmetic_v<V>, "XmlFields holds numbers, bools and strings");
            char buffer[64];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            child.text().set(std::string(buffer, end).c_str());
        }
    }

    template <class V>
    static V Get(pugi::xml_node node, const char* name) {
        pugi::xml_node child = node.child(name);
        if (!child) throw FormatError("The XML element <" + std::string(node.name()) + "> has no <" + name + ">.");
        const std::string text = child.text().get();
        if constexpr (std::is_same_v<V, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<V, bool>) {
            if (text == "true") return true;
            if (text == "false") return false;
            throw Refuse(name, text);
        } else {
            static_assert(std::is_arithmetic_v<V>, "XmlFields holds numbers, bools and strings");
            V value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) throw Refuse(name, text);
            return value;
        }
    }

private:
    static FormatError Refuse(const char* name, const std::string& text) {
        return FormatError("The XML field <" + std::string(name) + "> holds '" + text + "', which it cannot be.");
    }
};

}  // namespace Kelo::Save
