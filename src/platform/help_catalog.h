// The program's help as files: HTML topics in one folder per language under
// the help root ("<root>/de/", "<root>/en/", ...), pictures and the style
// sheet beside them in the root. In a language folder the contents page is
// "index.html" and the topic of help context n is "<n>.html".
//
// The catalogue reads every topic of one language folder once: its title, its
// visible text (for the search) and the targets of its links and pictures
// (for the link check). It needs no widgets; the help window shows the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vel {

inline constexpr const char* kHelpContentsFile = "index.html";

// "<context>.html"; the contents page for context 0.
std::string HelpTopicFileName(int context);

// The language folder (with a trailing '/') that shows the help in a language
// ("de", "en", "sk"): the folder of that language when it holds a contents
// page; otherwise the English one for every language but German, then the
// German one. Empty when none of them holds a contents page.
std::string HelpLanguageFolder(const std::string& root, const std::string& language);

struct HelpTopic {
  std::string file;   // name inside its language folder, "7000.html"
  std::string title;  // the text of <title>
  std::string text;   // the visible text: no tags, entities decoded, runs of blanks made one blank
  std::vector<std::string> links;    // targets of href and src as written ("3110.html#ok", "../images/x.png")
  std::vector<std::string> anchors;  // the id and name attributes: where "#anchor" may point
};

// One topic read from its HTML text.
HelpTopic ParseHelpTopic(const std::string& file, std::string_view html);

struct HelpSearchHit {
  std::string file;
  std::string title;
  std::string excerpt;  // the text around the first place found
};

class HelpCatalog {
 public:
  // Reads every "*.html" of the folder (with or without a trailing '/');
  // a missing folder gives an empty catalogue.
  explicit HelpCatalog(std::string folder);

  const std::string& Folder() const { return folder_; }  // with a trailing '/'
  // The contents page first, then the other topics by file name.
  const std::vector<HelpTopic>& Topics() const { return topics_; }
  const HelpTopic* Find(const std::string& file) const;
  // The file that shows a help context: its topic when there is one, else the
  // contents page; empty when the folder has no contents page.
  std::string PathOf(int context) const;
  // The topics the contents page links to, in the order of its links, each once.
  std::vector<const HelpTopic*> Contents() const;

  // The topics whose title or text holds every word of the query (case does
  // not matter, a word may be part of a longer one: "brems" finds
  // "Zielbremsung"), those with the most places found first; a title that
  // holds a word counts ten places. An empty query finds nothing.
  std::vector<HelpSearchHit> Search(std::string_view query) const;

  // Every link of every topic whose target does not exist ("http:", "https:"
  // and "mailto:" targets are not checked), as "topic.html: target"; a target
  // "file#anchor" needs that anchor in the topic "file".
  std::vector<std::string> BrokenLinks() const;

 private:
  std::string folder_;
  std::vector<HelpTopic> topics_;
};

}  // namespace vel
