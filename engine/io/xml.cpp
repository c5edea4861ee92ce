/*
 * Parses XML text into a pugixml tree and offers it through small read-only handles. Parse keeps
 * the tree only if it has exactly one root element; Root and the child lookups then pass on the
 * same shared document together with a raw node pointer. That shared pointer is what keeps the
 * node's memory alive, so every new element must be given it. Names, attribute values and text are
 * returned as copies.
 */
#include "engine/io/xml.h"

#include <pugixml.hpp>

#include "engine/core/log.h"

namespace eng {
namespace {

// The comparison is exact and case-sensitive.
bool NameIs(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

}  // namespace

std::string XmlElement::Name() const { return node_ ? pugi::xml_node(node_).name() : std::string(); }

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  // pugi's own child(name) needs a NUL-terminated name; a view may not have one.
  for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling()) {
    if (NameIs(c, name)) return XmlElement(doc_, c.internal_object());
  }
  return {};
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) out.push_back(XmlElement(doc_, c.internal_object()));
  }
  return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling()) {
    if (NameIs(c, name)) out.push_back(XmlElement(doc_, c.internal_object()));
  }
  return out;
}

// If a name occurs twice, the first attribute wins.
std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute()) {
    if (std::string_view(a.name()) == name) return std::string(a.value());
  }
  return std::nullopt;
}

std::string XmlElement::Text() const {
  std::string out;
  if (!node_) return out;
  const pugi::xml_node top(node_);
  // Iterative walk: remote documents can nest deeply enough to exhaust the stack.
  pugi::xml_node n = top.first_child();
  while (n) {
    // Comments add nothing. Text made only of white space between tags is already dropped by
    // parse_default, so "<b>a</b> <b>c</b>" inside the element gives "ac".
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != top && !n.next_sibling()) n = n.parent();
    // Climbing stops at the starting element, so text after it is not collected. For
    // "<a>x<b>y</b>z</a>" the walk reads x, enters b for y, climbs back to b, moves on to z, then
    // reaches a and ends.
    if (!n || n == top) break;
    n = n.next_sibling();
  }
  return out;
}

XmlDocument XmlDocument::Parse(std::string_view text) {
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer works on its own copy, so `text` need not outlive this call.
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    Log::Warning(std::string("XML: ") + result.description() + " at offset " + std::to_string(result.offset) +
                 ", using an empty document");
    return {};
  }
  // pugixml accepts several top-level elements, so they are counted here.
  int roots = 0;
  for (pugi::xml_node c = doc->first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) ++roots;
  }
  if (roots != 1) {
    Log::Warning(std::string("XML: ") + (roots == 0 ? "no root element" : "more than one root element") +
                 ", using an empty document");
    return {};
  }
  XmlDocument out;
  out.doc_ = std::move(doc);
  return out;
}

XmlElement XmlDocument::Root() const {
  if (!doc_) return {};
  // doc_ is set only by a successful Parse, so there is exactly one element to find.
  return XmlElement(doc_, doc_->document_element().internal_object());
}

}  // namespace eng
