#include "framework/save/XmlValue.h"

#include <cctype>
#include <sstream>

namespace Kelo::Save {

std::string XmlValue::ElementName(std::string typeName) {
    for (char& c : typeName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') c = '_';
    if (typeName.empty() || std::isdigit(static_cast<unsigned char>(typeName[0])) || typeName[0] == '-' ||
        typeName[0] == '.')
        typeName = std::string(1, '_').append(typeName);
    return typeName;
}

std::string XmlValue::TooLong(std::size_t size) {
    return "The XML is " + std::to_string(size) + " bytes, more than the limit of " +
           std::to_string(MaxDocumentBytes) + ".";
}

std::string XmlValue::Text(const pugi::xml_document& doc, bool declaration) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | (declaration ? 0u : pugi::format_no_declaration), pugi::encoding_utf8);
    std::string text;
    for (char c : out.str()) {
        if (c == '\r') text += "&#13;";
        else text += c;
    }
    if (text.size() > MaxDocumentBytes) throw std::length_error(TooLong(text.size()));
    return text;
}

pugi::xml_node XmlValue::Parse(pugi::xml_document& doc, const std::string& text, const std::string& root) {
    if (text.size() > MaxDocumentBytes) throw std::length_error(TooLong(text.size()));
    // parse_doctype only so that a declaration can be seen and refused.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single,
                        pugi::encoding_utf8);
    if (!parsed)
        throw FormatError("The XML is malformed at offset " + std::to_string(parsed.offset) + ": " +
                          parsed.description());
    for (pugi::xml_node child : doc.children())
        if (child.type() == pugi::node_doctype) throw FormatError("The XML has a document type declaration.");
    // The name found is not quoted: in a deciphered document it is text of the secret.
    if (root != doc.document_element().name()) throw FormatError("The XML's root element is not <" + root + ">.");
    return doc.document_element();
}

}  // namespace Kelo::Save
