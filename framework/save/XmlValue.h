#pragma once
// The XML document of one value, shared by the file save, the save store's object form and the cipher
// helper. Numbers, bools and texts are the root element's text; any other type goes through its XmlForm.
// The root is named after the type. Every text reads back exactly as it was written.
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/save/XmlForm.h"

namespace Kelo::Save {

struct XmlValue {
    // Documents longer than this are refused when written and when read.
    static constexpr std::size_t MaxDocumentBytes = 1 << 20;

    template <class T>
    static std::string Write(const T& value) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child(RootName<T>().c_str());
        if constexpr (XmlScalar<T>) {
            XmlScalarText::Set(root, value);
        } else {
            static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> for this type");
            XmlForm<T>::Write(root, value);
        }
        return Text(doc, false);
    }

    template <class T>
    static T Read(const std::string& text) {
        pugi::xml_document doc;
        pugi::xml_node root = Parse(doc, text, RootName<T>());
        if constexpr (XmlScalar<T>) {
            return XmlScalarText::Get<T>(root);
        } else {
            static_assert(HasXmlForm<T>, "specialise Kelo::Save::XmlForm<T> for this type");
            return XmlForm<T>::Read(root);
        }
    }

    template <class T>
    static std::string RootName() {
        if constexpr (std::is_same_v<T, std::string>) return "string";
        else return ElementName(engine::ShortTypeName<T>());
    }

    // A type's name as an XML element name: "long long" would be an element "long" with a broken
    // attribute, so every character a name cannot hold becomes "_" ("long_long").
    static std::string ElementName(std::string typeName);

    // The document without indentation, refused past the size limit. A carriage return is written as a
    // character reference: raw, a reader's line-end handling would turn "\r\n" into "\n".
    static std::string Text(const pugi::xml_document& doc, bool declaration);

    // Reads a document whose root element is root: refuses one over the size limit, a malformed one and
    // one with a document type declaration (so no entities beyond the predefined ones). A text of blanks
    // alone in its element is kept.
    static pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text, const std::string& root);

private:
    static std::string TooLong(std::size_t size);
};

}  // namespace Kelo::Save
