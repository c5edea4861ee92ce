#pragma once
// Read-only XML on pugixml. Elements share ownership of their document, so an element stays
// valid after the XmlDocument it came from is gone. A null element answers every call with an
// empty result, so chains like doc.Root().Child("a").Child("b").Attribute("c") never need checks.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace eng {

class XmlElement {
 public:
  XmlElement() = default;  // the null element

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }

  // Tag name; empty for the null element.
  std::string Name() const;
  // First child element with this tag name, or the null element.
  XmlElement Child(std::string_view name) const;
  // Child elements in document order (text, comments and instructions are skipped).
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> Children(std::string_view name) const;
  // The attribute's value with entities decoded; nullopt when absent ("" when present but empty).
  std::optional<std::string> Attribute(std::string_view name) const;
  // All text and CDATA inside the element and its descendants, in document order, entities
  // decoded. Empty for the null element.
  std::string Text() const;

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node_struct* node)
      : doc_(std::move(doc)), node_(node) {}

  std::shared_ptr<const pugi::xml_document> doc_;
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument() = default;  // empty: Root() is null

  // Text that is not one well-formed document (a single root element) logs a warning with the
  // reason and offset, and gives an empty document.
  static XmlDocument Parse(std::string_view text);

  bool IsEmpty() const { return !doc_; }
  XmlElement Root() const;

 private:
  std::shared_ptr<const pugi::xml_document> doc_;
};

}  // namespace eng
