/*
 * Tests reading the help from a small folder built on disk for each test. ParseHelpTopic runs on
 * one inline page. The other tests cover the language fallback, the paths of contexts, the
 * contents list, the order of search hits and the link check. Several tests change the folder
 * after building it to make a fallback or a broken link appear.
 */
#include "platform/help_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel {
namespace {

// Every page links "../help.css", which exists in the root, so that link is never reported broken;
// the meta tag gives no anchor.
std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><link rel=\"stylesheet\" href=\"../help.css\"></head><body>" + body + "</body></html>";
}

// A small help folder: German and English contents, two German topics.
struct HelpTree {
  // Path() ends with a separator: "de" is appended to it directly, and HelpLanguageFolder returns
  // it unchanged plus "de/".
  testing::TempDir dir;
  HelpTree() {
    EnsureDirectory(dir.Path() + "de");
    EnsureDirectory(dir.Path() + "en");
    EnsureDirectory(dir.Path() + "images");
    WriteFileAtomically(dir.Path() + "help.css", "body {}");
    WriteFileAtomically(dir.Path() + "images/7000.png", "png");
    // The contents page links 7000.html twice and 1000.html with an anchor, for the repeat and
    // anchor handling in Contents.
    WriteFileAtomically(dir.Path() + "de/index.html",
                        Page("Inhalt", "<a href=\"7000.html\">Lauf</a> <a href=\"1000.html#menu\">Menü</a> "
                                       "<a href=\"7000.html\">noch einmal</a>"));
    WriteFileAtomically(dir.Path() + "de/1000.html",
                        Page("Hauptfenster", "<h2 id=\"menu\">Menüs</h2><p>Öffnet den Simulationslauf. "
                                             "<a href=\"#menu\">oben</a></p>"));
    // The text holds "brems" three times and "Ziel" twice, and the picture's alt text "Bild" is
    // searchable.
    WriteFileAtomically(dir.Path() + "de/7000.html",
                        Page("Simulationslauf", "<p>Zielbremsung: Der Lauf endet am Ziel. Bremsen, bremsen.</p>"
                                                "<img src=\"../images/7000.png\" alt=\"Bild des Laufs\">"
                                                "<a href=\"1000.html\">Hauptfenster</a>"));
    // The English page links 1000.html, which en lacks; only the language fallback reads this
    // folder.
    WriteFileAtomically(dir.Path() + "en/index.html", Page("Contents", "<a href=\"1000.html\">Main</a>"));
  }
  std::string De() const { return dir.Path() + "de/"; }
};

TEST(ParseHelpTopic, TakesTitleVisibleTextLinksAndAnchors) {
  // The page covers a comment, style and script skipped, an unknown entity, named and numeric
  // entities, an unquoted attribute, an alt text and an upper-case tag.
  const HelpTopic t = ParseHelpTopic(
      "7000.html",
      "<html><head><title>Lauf &amp; Ziel</title><style>p { color: red }</style></head>"
      "<body><!-- not shown --><h1 id=\"top\">Simulations&shy;lauf</h1><p>Gef&auml;lle 10&nbsp;&permil;,"
      "\n  Geschw.&#160;&#x2264;&#8201;5</p><script>var x = '<p>';</script><img src='../images/a.png' alt=\"Bild\">"
      "<a name=alt href=\"3110.html#ok\">weiter</a><P>Ende</P></body></html>");
  EXPECT_EQ(t.file, "7000.html");
  EXPECT_EQ(t.title, "Lauf & Ziel");
  // An unknown entity stays as written; tags break words apart; blanks are collapsed.
  EXPECT_EQ(t.text, "Simulations&shy;lauf Gefälle 10 ‰, Geschw. ≤\u20095 Bild weiter Ende");
  EXPECT_EQ(t.links, (std::vector<std::string>{"../images/a.png", "3110.html#ok"}));
  // "alt" comes from the unquoted name=alt; anchors appear in document order.
  EXPECT_EQ(t.anchors, (std::vector<std::string>{"top", "alt"}));
}

TEST(HelpLanguageFolder, FallsBackToEnglishThenGerman) {
  HelpTree tree;
  const std::string root = tree.dir.Path();
  EXPECT_EQ(HelpLanguageFolder(root, "de"), root + "de/");
  EXPECT_EQ(HelpLanguageFolder(root, "en"), root + "en/");
  EXPECT_EQ(HelpLanguageFolder(root, "sk"), root + "en/");  // no Slovak topics
  EnsureDirectory(root + "sk");
  WriteFileAtomically(root + "sk/index.html", Page("Obsah", ""));
  EXPECT_EQ(HelpLanguageFolder(root, "sk"), root + "sk/");
  // With the English contents page gone, English falls back to German.
  std::remove((root + "en/index.html").c_str());
  EXPECT_EQ(HelpLanguageFolder(root, "en"), root + "de/");
  EXPECT_EQ(HelpLanguageFolder(root + "nowhere/", "de"), "");
}

TEST(HelpCatalog, ShowsTheTopicOfAContextElseTheContents) {
  HelpTree tree;
  HelpCatalog catalog(tree.De());
  ASSERT_EQ(catalog.Topics().size(), 3u);
  EXPECT_EQ(catalog.Topics().front().file, "index.html");
  EXPECT_EQ(catalog.PathOf(7000), tree.De() + "7000.html");
  // 3110 has no topic in this tree, so its context shows the contents page.
  EXPECT_EQ(catalog.PathOf(3110), tree.De() + "index.html");
  EXPECT_EQ(catalog.PathOf(0), tree.De() + "index.html");
  // The images folder has no index.html, so even the fallback fails.
  EXPECT_EQ(HelpCatalog(tree.dir.Path() + "images").PathOf(7000), "");
  // The contents list the topics in the order of the contents page's links, each once.
  std::vector<std::string> contents;
  for (const HelpTopic* t : catalog.Contents()) contents.push_back(t->title);
  EXPECT_EQ(contents, (std::vector<std::string>{"Simulationslauf", "Hauptfenster"}));
}

TEST(HelpCatalog, SearchFindsTopicsHoldingEveryWordMostPlacesFirst) {
  HelpTree tree;
  HelpCatalog catalog(tree.De());
  struct Case {
    const char* query;
    std::vector<std::string> files;
  };
  // For "simulationslauf", 7000.html holds the word only in its title (score 10) and 1000.html
  // once in its text (score 1). For "Ziel Menü", no topic holds both words.
  const std::vector<Case> cases = {
      {"brems", {"7000.html"}},                            // part of "Zielbremsung", "Bremsen", "bremsen"
      {"ZIELBREMSUNG", {"7000.html"}},                     // case does not matter
      {"öffnet", {"1000.html"}},                           // nor for umlauts: "Öffnet"
      {"simulationslauf", {"7000.html", "1000.html"}},     // a title counts more than the text
      {"  Ziel   Lauf ", {"7000.html"}},                   // every word must be found
      {"Ziel Menü", {}},
      {"Bild", {"7000.html"}},                             // a picture's text is searched
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (const HelpSearchHit& hit : catalog.Search(c.query)) files.push_back(hit.file);
    EXPECT_EQ(files, c.files) << "query: " << c.query;
  }
  const std::vector<HelpSearchHit> hits = catalog.Search("Ziel");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].title, "Simulationslauf");
  // "Ziel" first occurs at the start of the text, so the excerpt starts at 0 and holds the whole
  // sentence.
  EXPECT_NE(hits[0].excerpt.find("Der Lauf endet am Ziel."), std::string::npos);
}

TEST(HelpCatalog, BrokenLinksNamesMissingFilesAndAnchors) {
  HelpTree tree;
  // The unchanged tree has no broken link: "../help.css", "../images/7000.png", "1000.html" and
  // both "#menu" links resolve.
  EXPECT_EQ(HelpCatalog(tree.De()).BrokenLinks(), std::vector<std::string>{});
  WriteFileAtomically(tree.De() + "3110.html",
                      Page("Auswahl", "<a href=\"9999.html\">x</a><a href=\"1000.html#nirgends\">y</a>"
                                      "<a href=\"#fehlt\">z</a><img src=\"../images/fehlt.png\">"
                                      "<a href=\"https://example.org/\">extern</a><a href=\"1000.html#menu\">ok</a>"));
  // The https link and "1000.html#menu" are not reported; the rest follow the link order of
  // 3110.html.
  EXPECT_EQ(HelpCatalog(tree.De()).BrokenLinks(),
            (std::vector<std::string>{"3110.html: 9999.html", "3110.html: 1000.html#nirgends", "3110.html: #fehlt",
                                      "3110.html: ../images/fehlt.png"}));
}

}  // namespace
}  // namespace vel
