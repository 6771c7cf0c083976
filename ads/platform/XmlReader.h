#pragma once
// A small XML reader for the SDK's packaged configuration: elements, attributes, text, comments,
// CDATA, processing instructions and the five predefined entities plus character references.
// Document type declarations and entity definitions are refused outright, so nothing is ever
// fetched or expanded; an unknown entity reference is an error too.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zq {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Child elements and text runs in document order; a text run is a node with an empty name.
    std::vector<XmlElement> nodes;
    std::string text;  // for text runs only

    bool IsText() const { return name.empty(); }
    // The element children in document order.
    std::vector<const XmlElement*> Children() const;
    const XmlElement* FirstChild(std::string_view childName) const;
    // The concatenated text of every descendant, as written (no trimming).
    std::string InnerText() const;
    // The attribute's value, or nothing.
    std::optional<std::string> Attribute(std::string_view attr) const;
};

class XmlReader {
public:
    // The root element; nothing (and the reason in *error) for malformed text or text holding a
    // document type or entity declaration.
    static std::optional<XmlElement> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace Zq
