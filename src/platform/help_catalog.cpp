/*
 * Reads one folder of HTML help pages into topics and answers lookups, the contents list, searches
 * and link checks from them. The constructor lists the folder's ".html" files, puts the contents
 * page first and passes each file's text through ParseHelpTopic. That scanner collects the title,
 * visible text, link targets and anchors, and decodes entities and collapses blanks once at the
 * end. Find, PathOf and Contents match file names against that list. Search folds the case of each
 * topic's title and text for every query. BrokenLinks checks local targets on disk and anchors
 * against the parsed topics.
 */
#include "platform/help_catalog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

#include "platform/file_ops.h"
#include "platform/fold_case.h"
#include "platform/paths.h"

namespace vel {

namespace {

// An empty folder stays empty instead of becoming "/", so paths built on it stay relative.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Picks one to four bytes by the code point's range; a value of 0x110000 or more appends nothing.
// Example: 0x2030 is below 0x10000 and gives 0xE2 0x80 0xB0.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The character of an entity name without '&' and ';'; false when unknown.
bool DecodeEntity(std::string_view name, std::string& out) {
  // "nbsp" maps to a plain space so that CollapseBlanks, which knows only ASCII blanks, merges it
  // with its neighbours.
  static const std::map<std::string_view, std::uint32_t> named = {
      {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},    {"apos", '\''},
      {"nbsp", ' '},     {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},   {"Auml", 0xC4},
      {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"deg", 0xB0},    {"permil", 0x2030},
      {"ndash", 0x2013}, {"mdash", 0x2014}, {"rarr", 0x2192},  {"larr", 0x2190}, {"times", 0xD7},
      {"middot", 0xB7},  {"bdquo", 0x201E}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"sup2", 0xB2},
      {"le", 0x2264},    {"ge", 0x2265},    {"minus", 0x2212}, {"hellip", 0x2026}};
  if (name.size() > 1 && name[0] == '#') {
    std::uint32_t cp = 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::size_t i = hex ? 2 : 1;
    // At most nine characters ("#x" and seven hex digits, or "#" and eight decimal digits), so cp
    // cannot overflow 32 bits; a bare "#" or "#x" fails.
    if (i >= name.size() || name.size() > 9) return false;
    for (; i < name.size(); ++i) {
      const char c = name[i];
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return false;
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // Code 160, the no-break space, becomes a plain space like "&nbsp;", so it collapses with the
    // blanks beside it.
    AppendUtf8(out, cp == 0xA0 ? ' ' : cp);
    return true;
  }
  auto it = named.find(name);
  if (it == named.end()) return false;
  AppendUtf8(out, it->second);
  return true;
}

// Text with its entities decoded; an unknown entity stays as written.
std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const std::size_t end = text.find(';', i + 1);
      // The ';' must come at most ten bytes after '&', so a lone '&' in prose does not swallow a
      // distant ';'. On failure the '&' is copied and the scan goes on at the next byte.
      if (end != std::string_view::npos && end - i <= 10 && DecodeEntity(text.substr(i + 1, end - i - 1), out)) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// ASCII only, for tag names, attribute names and URL schemes; the bytes of UTF-8 characters pass
// unchanged.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The attributes of a tag's inside ("a href=\"x\" id=y"), names in lower case.
std::map<std::string, std::string> AttributesOf(std::string_view tag) {
  std::map<std::string, std::string> attrs;
  std::size_t i = 0;
  while (i < tag.size() && !IsBlank(tag[i])) ++i;  // the tag's name
  while (i < tag.size()) {
    while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
    // An empty name, as at a stray '=', ends the scan; nothing after it is read.
    if (i == nameStart) break;
    std::string name = LowerAscii(tag.substr(nameStart, i - nameStart));
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    std::string value;
    // An attribute without '=' keeps an empty value.
    if (i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && IsBlank(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        const std::size_t end = tag.find(quote, i);
        // An unclosed quote takes the rest of the tag; i then passes the end and the outer loop
        // stops.
        const std::size_t stop = end == std::string_view::npos ? tag.size() : end;
        value = std::string(tag.substr(i, stop - i));
        i = stop + 1;
      } else {
        const std::size_t start = i;
        while (i < tag.size() && !IsBlank(tag[i])) ++i;
        value = std::string(tag.substr(start, i - start));
      }
    }
    // A repeated name keeps its last value.
    attrs[name] = DecodeEntities(value);
  }
  return attrs;
}

// Elements that end a line of text: a blank is put where they start or end.
bool BreaksText(const std::string& name) {
  // "img" is here so that its alt text, added to the text, stays apart from the words around it.
  static const char* const names[] = {"p", "br", "div", "li", "ul", "ol", "tr", "td", "th", "table",
                                      "h1", "h2", "h3", "h4", "dt", "dd", "dl", "title", "img"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// A blank is written only before the next non-blank and only once output has text, so leading and
// trailing blanks vanish. Example: "  a \n b  " gives "a b".
std::string CollapseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Moves begin back and end forward off UTF-8 continuation bytes, so a cut never splits a character
// and may be a few bytes longer than length. Example: in "xäy", from 2 (the second byte of ä)
// begins at 1.
std::string CutAtCharacter(std::string_view text, std::size_t from, std::size_t length) {
  std::size_t begin = std::min(from, text.size());
  while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
  std::size_t end = std::min(text.size(), begin + length);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(begin, end - begin));
}

// Splits on blanks and folds each word; a query of blanks only gives no words, which Search treats
// as finding nothing.
std::vector<std::string> WordsOf(std::string_view query) {
  std::vector<std::string> words;
  std::string word;
  for (char c : query) {
    if (IsBlank(c)) {
      if (!word.empty()) words.push_back(FoldCase(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(FoldCase(word));
  return words;
}

std::size_t CountOf(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  // Places do not overlap: each search resumes past the last place found, so "aa" counts 2 in
  // "aaaa". Callers pass words from WordsOf, which are never empty.
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
    ++n;
  return n;
}

bool IsExternal(const std::string& target) {
  const std::string lower = LowerAscii(target);
  // rfind with position 0 is a prefix test; the lower case makes "HTTPS:" match too.
  return lower.rfind("http:", 0) == 0 || lower.rfind("https:", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

}  // namespace

// Any context of 0 or below gives the contents page; 7000 gives "7000.html".
std::string HelpTopicFileName(int context) {
  return context > 0 ? std::to_string(context) + ".html" : std::string(kHelpContentsFile);
}

std::string HelpLanguageFolder(const std::string& root, const std::string& language) {
  const std::string base = WithSlash(root);
  std::vector<std::string> order{language};
  // The order tried: "sk" tries sk, en, de; "en" tries en, de; "de" tries only de. An empty
  // language is skipped in the loop.
  if (language != "de" && language != "en") order.push_back("en");
  if (language != "de") order.push_back("de");
  for (const std::string& lang : order)
    if (!lang.empty() && FileExists(base + lang + "/" + kHelpContentsFile)) return base + lang + "/";
  return {};
}

HelpTopic ParseHelpTopic(const std::string& file, std::string_view html) {
  HelpTopic topic;
  topic.file = file;
  std::string text, title;
  bool inTitle = false;
  std::string skipUntil;  // the closing tag of a script or style element
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      const std::size_t next = html.find('<', i);
      const std::size_t stop = next == std::string_view::npos ? html.size() : next;
      // Text inside script or style is dropped; otherwise it goes to the title between <title> and
      // </title>, else to the body text, still with its entities.
      if (skipUntil.empty()) (inTitle ? title : text) += html.substr(i, stop - i);
      i = stop;
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", i + 4);
      // A comment is skipped whole even when it holds '>'; an unclosed comment ends the page.
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t end = html.find('>', i);
    // A '<' with no later '>' ends parsing, and the rest of the page is not read.
    if (end == std::string_view::npos) break;
    const std::string_view inside = html.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !inside.empty() && inside[0] == '/';
    std::size_t n = closing ? 1 : 0;
    while (n < inside.size() && !IsBlank(inside[n]) && inside[n] != '/') ++n;
    const std::string name = LowerAscii(inside.substr(closing ? 1 : 0, n - (closing ? 1 : 0)));
    if (!skipUntil.empty()) {
      // Only the matching closing tag counts, so a "<p>" inside script text is ignored.
      if (closing && name == skipUntil) skipUntil.clear();
      continue;
    }
    if (!closing && (name == "script" || name == "style")) {
      skipUntil = name;
      continue;
    }
    if (name == "title") inTitle = !closing;
    // The blank goes into the body text for opening and closing tags alike, so words on either
    // side of a block stay apart.
    if (BreaksText(name)) text += ' ';
    // Closing tags, "<>" and declarations such as "<!DOCTYPE html>" carry no attributes to read.
    if (closing || inside.empty() || inside[0] == '!') continue;
    const auto attrs = AttributesOf(inside);
    // Every element's href or src is a link, so the <link> to the style sheet is checked by
    // BrokenLinks too.
    for (const char* key : {"href", "src"})
      if (auto it = attrs.find(key); it != attrs.end() && !it->second.empty()) topic.links.push_back(it->second);
    // A meta element's name is not a place a link can point to, so it is not an anchor.
    for (const char* key : {"id", "name"})
      if (auto it = attrs.find(key); it != attrs.end() && !it->second.empty() && name != "meta")
        topic.anchors.push_back(it->second);
    if (name == "img")
      if (auto it = attrs.find("alt"); it != attrs.end()) text += it->second + ' ';
  }
  topic.title = CollapseBlanks(DecodeEntities(title));
  // Decoding after the tags are gone makes "&lt;p&gt;" visible text rather than a tag.
  topic.text = CollapseBlanks(DecodeEntities(text));
  return topic;
}

HelpCatalog::HelpCatalog(std::string folder) : folder_(WithSlash(std::move(folder))) {
  std::error_code ec;
  std::vector<std::string> files;
  // A missing folder sets ec and gives an empty iteration, so the catalogue holds no topics
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    // The suffix test is case-sensitive, so ".HTML" files are left out.
    if (entry.is_regular_file(ec) && name.size() > 5 && name.substr(name.size() - 5) == ".html") files.push_back(name);
  }
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    // The contents page sorts before any other name; the rest compare bytewise, so "10000.html"
    // comes before "2000.html".
    if ((a == kHelpContentsFile) != (b == kHelpContentsFile)) return a == kHelpContentsFile;
    return a < b;
  });
  for (const std::string& name : files) topics_.push_back(ParseHelpTopic(name, ReadWholeFile(folder_ + name)));
}

// A linear scan by exact name; topics_ changes only in the constructor, so the pointer lives as
// long as the catalogue.
const HelpTopic* HelpCatalog::Find(const std::string& file) const {
  for (const HelpTopic& t : topics_)
    if (t.file == file) return &t;
  return nullptr;
}

std::string HelpCatalog::PathOf(int context) const {
  if (context > 0)
    if (const HelpTopic* t = Find(HelpTopicFileName(context))) return folder_ + t->file;
  if (const HelpTopic* contents = Find(kHelpContentsFile)) return folder_ + contents->file;
  return {};
}

std::vector<const HelpTopic*> HelpCatalog::Contents() const {
  std::vector<const HelpTopic*> list;
  const HelpTopic* contents = Find(kHelpContentsFile);
  if (!contents) return list;
  for (const std::string& link : contents->links) {
    // The anchor is cut off, so "1000.html#menu" finds 1000.html; links to missing files, the
    // contents page itself and repeats are skipped.
    const HelpTopic* t = Find(link.substr(0, link.find('#')));
    if (t && t != contents && std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
  }
  return list;
}

std::vector<HelpSearchHit> HelpCatalog::Search(std::string_view query) const {
  const std::vector<std::string> words = WordsOf(query);
  std::vector<std::pair<std::size_t, HelpSearchHit>> found;
  if (words.empty()) return {};
  for (const HelpTopic& t : topics_) {
    const std::string title = FoldCase(t.title), text = FoldCase(t.text);
    std::size_t score = 0;
    bool all = true;
    for (const std::string& w : words) {
      // A word once in the title and twice in the text scores 12; a word found nowhere rules the
      // topic out.
      const std::size_t places = 10 * CountOf(title, w) + CountOf(text, w);
      if (places == 0) {
        all = false;
        break;
      }
      score += places;
    }
    if (!all) continue;
    // Folding keeps the byte length of every character it changes, so a
    // place in the folded text is the same place in the topic's text.
    const std::size_t at = text.find(words.front());
    // The excerpt starts up to 60 bytes before the first word's first place in the text, or at the
    // start when that word is only in the title. Example: a place at 100 gives 40, one at 30 gives
    // 0.
    const std::size_t from = at == std::string::npos ? 0 : (at > 60 ? at - 60 : 0);
    std::string excerpt = CutAtCharacter(t.text, from, 160);
    // Only a cut start is marked; a cut end is not.
    if (from > 0) excerpt = "…" + excerpt;
    found.push_back({score, HelpSearchHit{t.file, t.title, excerpt}});
  }
  // stable_sort keeps topics of equal score in catalogue order: the contents page first, then by
  // file name.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<HelpSearchHit> hits;
  for (auto& f : found) hits.push_back(std::move(f.second));
  return hits;
}

std::vector<std::string> HelpCatalog::BrokenLinks() const {
  std::vector<std::string> broken;
  for (const HelpTopic& t : topics_) {
    for (const std::string& link : t.links) {
      if (IsExternal(link)) continue;
      const std::size_t hash = link.find('#');
      const std::string target = link.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? std::string() : link.substr(hash + 1);
      bool ok;
      if (target.empty()) {
        ok = std::find(t.anchors.begin(), t.anchors.end(), anchor) != t.anchors.end();
      } else {
        // The target is resolved against the language folder and normalized, so "../images/x.png"
        // is looked for in the help root.
        const std::string path = std::filesystem::path(folder_ + target).lexically_normal().string();
        ok = FileExists(path);
        if (ok && !anchor.empty()) {
          // An anchor can be checked only in a topic of this catalogue: the target must lie in the
          // language folder itself; an anchor into any other folder counts as broken.
          const HelpTopic* other =
              std::filesystem::path(path).parent_path() == std::filesystem::path(folder_).lexically_normal().parent_path()
                  ? Find(std::filesystem::path(path).filename().string())
                  : nullptr;
          ok = other && std::find(other->anchors.begin(), other->anchors.end(), anchor) != other->anchors.end();
        }
      }
      // Entries follow topic order, then the order of links within a topic.
      if (!ok) broken.push_back(t.file + ": " + link);
    }
  }
  return broken;
}

}  // namespace vel
