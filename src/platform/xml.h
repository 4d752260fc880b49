#pragma once
// XML documents as the game reads them: child nodes and attributes are addressed by index and
// names are never looked at. Every node counts (elements, text, CDATA, comments, processing
// instructions, the declaration, the doctype); white space between elements is dropped.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A node of a parsed document, or no node. Valid while its document lives.
class XmlNode {
 public:
  XmlNode() = default;

  [[nodiscard]] explicit operator bool() const { return _node != nullptr; }
  // The child at `index`; no node when there is none.
  [[nodiscard]] XmlNode Child(int index) const;
  // The next node under the same parent; walks a long child list without counting from the start.
  [[nodiscard]] XmlNode NextSibling() const;
  // The number of children, the first of them written to `first` (as many as it holds).
  int Children(std::span<XmlNode> first) const;
  // The number of attributes, the values of the first of them written to `first`.
  int Attributes(std::span<std::string_view> first) const;
  // The value of the attribute at `index`; nothing when there is none.
  [[nodiscard]] std::optional<std::string_view> Attribute(int index) const;

 private:
  friend class XmlDocument;
  explicit XmlNode(const void* node) : _node(node) {}

  const void* _node = nullptr;
};

class XmlDocument {
  struct Impl;

 public:
  // Made by Parse only (Impl is the backend's).
  explicit XmlDocument(std::unique_ptr<Impl> impl);
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // The parsed document; nullptr, with the reason and its byte offset in `error`, when the text
  // is not well-formed.
  [[nodiscard]] static std::unique_ptr<XmlDocument> Parse(std::string_view text, std::string& error);

  // The document node: its children are the top-level nodes, the root element among them.
  [[nodiscard]] XmlNode DocumentNode() const;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
