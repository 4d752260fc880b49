/*
 * Pins down how parsed XML is numbered, decoded and refused. Each test parses a short string and
 * walks by index from the document node, because positions rather than names select children and
 * attributes. An index out of range gives an empty node or no value, and malformed text gives a
 * null document with the reason in the error string.
 */
#include "platform/xml.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(XmlDocumentTest, EveryNodeCountsButWhiteSpaceBetweenElements) {
  std::string error;
  const auto doc = XmlDocument::Parse(
      "<?xml version=\"1.0\"?>\n<!-- level -->\n<root>\n  <a x=\"1\" y=\"two\"/>\n  <!-- note -->\n  text &amp; more"
      "\n  <?pi data?><![CDATA[raw]]><b/>\n</root>",
      error);
  ASSERT_NE(doc, nullptr) << error;
  const XmlNode top = doc->DocumentNode();
  ASSERT_EQ(top.Children({}), 3);  // declaration, comment, root
  const XmlNode root = top.Child(2);
  XmlNode first[2];
  // The count returned is the full number of children, even if the buffer holds fewer: two slots
  // are filled here and the answer is still 6. An empty buffer therefore just counts.
  ASSERT_EQ(root.Children(first), 6);  // a, comment, text, pi, cdata, b
  EXPECT_FALSE(first[1].Child(0));
  const XmlNode a = root.Child(0);
  std::string_view values[3];
  EXPECT_EQ(a.Attributes(values), 2);
  EXPECT_EQ(values[0], "1");
  EXPECT_EQ(values[1], "two");
  EXPECT_EQ(a.Attribute(1), "two");
  EXPECT_FALSE(a.Attribute(2).has_value());
  EXPECT_FALSE(a.Attribute(-1).has_value());
  EXPECT_EQ(root.Child(0).NextSibling().NextSibling().Children({}), 0);
  EXPECT_EQ(root.Child(0).NextSibling().NextSibling().Attributes({}), 0);
  EXPECT_FALSE(root.Child(6));
  EXPECT_FALSE(root.Child(-1));
  EXPECT_FALSE(root.Child(5).NextSibling());
  EXPECT_EQ(XmlNode().Children({}), 0);
}

// References are resolved, so &lt; becomes < and &#65; becomes A, and a literal tab turns into a
// space.
TEST(XmlDocumentTest, AttributesAreDecoded) {
  std::string error;
  const auto doc = XmlDocument::Parse("<r a=\"&lt;1&#65;\" b=\"x\ty\"/>", error);
  ASSERT_NE(doc, nullptr) << error;
  const XmlNode r = doc->DocumentNode().Child(0);
  EXPECT_EQ(r.Attribute(0), "<1A");
  EXPECT_EQ(r.Attribute(1), "x y");
}

// Texts without a reference take a quicker parse that must still normalise white space.
TEST(XmlDocumentTest, AttributeWhiteSpaceBecomesSpacesWithOrWithoutReferences) {
  // The second pass adds a reference to get the other parse. In both, the pair \r\n must become
  // one space, not two.
  for (const char* reference : {"", "&amp;"}) {
    std::string error;
    const auto doc = XmlDocument::Parse(std::string("<r a=\"x\ty\nz\r\nw") + reference + "\"/>", error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->DocumentNode().Child(0).Attribute(0), std::string("x y z w") + (*reference != 0 ? "&" : ""));
  }
}

// The offset counts from 0 and points at the name in the closing tag, just after its </ at bytes 6
// and 7.
TEST(XmlDocumentTest, MalformedTextGivesTheReasonAndOffset) {
  std::string error;
  EXPECT_EQ(XmlDocument::Parse("<r><a></r>", error), nullptr);
  EXPECT_EQ(error, "Start-end tags mismatch at byte 8");
}

}  // namespace
}  // namespace engine
