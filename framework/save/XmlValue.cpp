#include "framework/save/XmlValue.h"

namespace Kelo::Save {

std::string XmlValue::TooLong(std::size_t size) {
    return "The XML is " + std::to_string(size) + " bytes, more than the limit of " +
           std::to_string(MaxDocumentBytes) + ".";
}

pugi::xml_node XmlValue::Parse(pugi::xml_document& doc, const std::string& text, const std::string& root) {
    if (text.size() > MaxDocumentBytes) throw std::length_error(TooLong(text.size()));
    // parse_doctype only so that a declaration can be seen and refused.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        throw FormatError("The XML is malformed at offset " + std::to_string(parsed.offset) + ": " +
                          parsed.description());
    for (pugi::xml_node child : doc.children())
        if (child.type() == pugi::node_doctype) throw FormatError("The XML has a document type declaration.");
    pugi::xml_node element = doc.document_element();
    if (root != element.name())
        throw FormatError("The XML holds <" + std::string(element.name()) + ">, not <" + root + ">.");
    return element;
}

}  // namespace Kelo::Save
