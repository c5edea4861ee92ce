/*
 * Checks the XML reader by parsing literal strings and asking the resulting element handles for
 * names, attributes, text and children. Three tests share one sample document, and the others
 * build strings of their own for extreme depth and for malformed input. Lookups chain from the
 * root, and a failed one yields a null element that can still be asked, not an error.
 */
#include "engine/io/xml.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

// The declaration follows the opening parenthesis directly, because XML allows no newline or other
// text ahead of it.
constexpr const char* kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- remote configuration -->
<config version="3" empty="">
  <item id="first">one</item>
  text between
  <other/>
  <item id="second"><![CDATA[<two>]]></item>
  <!-- a comment is not a child -->
  <message>Fish &amp; chips <b>hot</b> &lt;now&gt;</message>
</config>
)";

TEST(XmlTest, ParsesElementsAttributesAndText) {
  XmlDocument doc = XmlDocument::Parse(kConfig);
  ASSERT_FALSE(doc.IsEmpty());
  XmlElement root = doc.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Name(), "config");
  EXPECT_EQ(root.Attribute("version"), "3");
  // A present but empty attribute gives an engaged optional, unlike a missing one.
  EXPECT_EQ(root.Attribute("empty"), std::optional<std::string>(""));
  EXPECT_EQ(root.Attribute("missing"), std::nullopt);

  EXPECT_EQ(root.Child("item").Attribute("id"), "first");
  EXPECT_EQ(root.Child("item").Text(), "one");

  std::vector<std::string> names;
  // The loose text and the comment between the items add no entries.
  for (const XmlElement& c : root.Children()) names.push_back(c.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"item", "other", "item", "message"}));

  auto items = root.Children("item");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Attribute("id"), "second");
  EXPECT_EQ(items[1].Text(), "<two>");
  EXPECT_TRUE(root.Children("nothing").empty());

  // Text gathers the descendants' text too, entities decoded.
  EXPECT_EQ(root.Child("message").Text(), "Fish & chips hot <now>");
  EXPECT_EQ(root.Child("other").Text(), "");
}

TEST(XmlTest, NullElementsAnswerEverythingEmpty) {
  XmlDocument doc = XmlDocument::Parse(kConfig);
  for (const XmlElement& e :
       {XmlElement(), doc.Root().Child("missing"), doc.Root().Child("missing").Child("deeper"), XmlDocument().Root()}) {
    EXPECT_TRUE(e.IsNull());
    EXPECT_FALSE(e);
    EXPECT_EQ(e.Name(), "");
    EXPECT_EQ(e.Text(), "");
    EXPECT_EQ(e.Attribute("id"), std::nullopt);
    EXPECT_TRUE(e.Child("item").IsNull());
    EXPECT_TRUE(e.Children().empty());
    EXPECT_TRUE(e.Children("item").empty());
  }
  // A name that is a prefix of a real one, or not NUL-terminated, must not match by accident.
  std::string buffer = "itemized";
  // The view is "item" with another letter behind it instead of a NUL; reading it as a C string
  // would look for "itemized".
  EXPECT_EQ(doc.Root().Child(std::string_view(buffer).substr(0, 4)).Attribute("id"), "first");
  EXPECT_TRUE(doc.Root().Child("ite").IsNull());
}

TEST(XmlTest, ElementsOutliveTheirDocument) {
  XmlElement item;
  {
    XmlDocument doc = XmlDocument::Parse(kConfig);
    item = doc.Root().Children("item").back();
  }
  // The document is gone by now, so the element itself has to keep the parsed tree alive.
  EXPECT_EQ(item.Attribute("id"), "second");
  EXPECT_EQ(item.Text(), "<two>");
}

TEST(XmlTest, DeeplyNestedTextIsGathered) {
  // At this depth, gathering text with one recursive call per level could exhaust the stack.
  const int depth = 100000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += "x";
  for (int i = 0; i < depth; ++i) text += "</a>";
  XmlDocument doc = XmlDocument::Parse(text);
  EXPECT_EQ(doc.Root().Text(), "x");
}

TEST(XmlTest, BadTextGivesAnEmptyDocumentAndALogLine) {
  const char* bad[] = {
      "", "   ", "not xml at all", "<a>", "<a><b></a>", "<a b=c/>", "<a/><b/>", "<?xml version=\"1.0\"?>",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // A new capture per string keeps the count of 1 from including earlier warnings.
    LogCapture log;
    XmlDocument doc = XmlDocument::Parse(text);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_TRUE(doc.Root().IsNull());
    EXPECT_EQ(log.Count(LogLevel::Warning, "XML:"), 1);
  }
}

}  // namespace
}  // namespace eng
