/*
 * Reads XML through pugixml and hands it out as XmlNode values, each holding just an untyped
 * pointer that NodeOf turns back into a pugixml handle. Nodes and attribute texts live in the
 * document's memory, so they may be used only while their XmlDocument exists.
 */
#include "platform/xml.h"

#include <pugixml.hpp>

namespace engine {
namespace {

// Every node kind the document holds counts as a child; only white space between elements goes.
constexpr unsigned ParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_doctype;
// References start with '&': a text without one parses the same without looking for them, faster.
constexpr unsigned NoReferenceOptions = ParseOptions & ~pugi::parse_escapes;

// A null pointer gives pugixml's empty handle, on which the walks below find no child, sibling or
// attribute. Pugixml takes a mutable pointer, hence the const_cast.
pugi::xml_node NodeOf(const void* node) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document Document;
};

// Steps from sibling to sibling, so child n costs n steps. An index past the end gives an empty
// node, as a negative one does.
XmlNode XmlNode::Child(int index) const {
  if (index < 0) return XmlNode();
  pugi::xml_node child = NodeOf(_node).first_child();
  for (int i = 0; i < index && child; ++i) child = child.next_sibling();
  return XmlNode(child.internal_object());
}

XmlNode XmlNode::NextSibling() const { return XmlNode(NodeOf(_node).next_sibling().internal_object()); }

// Counts on when the span is full: with five children and room for three, it writes three and
// returns 5.
int XmlNode::Children(std::span<XmlNode> first) const {
  int count = 0;
  for (pugi::xml_node child = NodeOf(_node).first_child(); child; child = child.next_sibling(), ++count) {
    if (static_cast<std::size_t>(count) < first.size()) first[count] = XmlNode(child.internal_object());
  }
  return count;
}

int XmlNode::Attributes(std::span<std::string_view> first) const {
  int count = 0;
  for (pugi::xml_attribute a = NodeOf(_node).first_attribute(); a; a = a.next_attribute(), ++count) {
    if (static_cast<std::size_t>(count) < first.size()) first[count] = a.value();
  }
  return count;
}

std::optional<std::string_view> XmlNode::Attribute(int index) const {
  if (index < 0) return std::nullopt;
  pugi::xml_attribute attribute = NodeOf(_node).first_attribute();
  for (int i = 0; i < index && attribute; ++i) attribute = attribute.next_attribute();
  // Tested on the handle, because value() gives an empty text both for a missing attribute and for
  // an empty one.
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // load_buffer parses a copy, so the caller may drop `text` afterwards.
  const pugi::xml_parse_result result = impl->Document.load_buffer(
      text.data(), text.size(), text.find('&') == std::string_view::npos ? NoReferenceOptions : ParseOptions,
      pugi::encoding_utf8);
  if (!result) {
    error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    return nullptr;
  }
  return std::make_unique<XmlDocument>(std::move(impl));
}

XmlNode XmlDocument::DocumentNode() const { return XmlNode(_impl->Document.internal_object()); }

}  // namespace engine
