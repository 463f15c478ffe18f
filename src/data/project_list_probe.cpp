/*
 * Reads a packet file's project list by streaming its bytes instead of building a tree. FileWindow
 * keeps a sliding buffer over the descriptor, and ProjectListProbe pulls tags from it in order:
 * the XML declaration, then <ROWDATA>, the root ROW and its Projekten table. For each project and
 * case row it reads only the ID and name attributes, and it skips every other element by its end
 * tag. Each table's rows are reordered by a stable sort on their name keys. Any unexpected input
 * throws NotAsWritten, which ProbeProjectList turns into nullopt.
 */
#include "data/project_list_probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "data/packet_text.h"
#include "data/tree.h"
#include "platform/file_ops.h"

namespace vel::data {

// Named apart from the reader's helpers, which share a unity batch with it.
namespace probe {
namespace {

// Each read asks for 1 MiB, and the buffer reserves room for two reads.
constexpr std::size_t kBlockBytes = 1 << 20;
// A start tag longer than this is no row this program wrote.
constexpr std::size_t kLongestTag = 4 << 20;

// The file's bytes from the read position on, read in blocks as needed.
class FileWindow {
 public:
  explicit FileWindow(int fd) : fd_(fd) { bytes_.reserve(2 * kBlockBytes); }

  std::string_view View() const { return std::string_view(bytes_).substr(pos_); }
  void Advance(std::size_t n) { pos_ += n; }

  // At least `n` bytes in View(); false when the file ends before.
  bool Ensure(std::size_t n) {
    // Reads whole blocks until `n` unread bytes are held or a read fails.
    while (bytes_.size() - pos_ < n)
      if (!ReadBlock()) return false;
    return true;
  }

  // Moves past the next occurrence of `needle`; false when the file ends first.
  bool SkipPast(std::string_view needle) {
    for (;;) {
      const std::string_view v = View();
      const auto* hit = static_cast<const char*>(::memmem(v.data(), v.size(), needle.data(), needle.size()));
      if (hit) {
        Advance(static_cast<std::size_t>(hit - v.data()) + needle.size());
        return true;
      }
      // The needle may start in the last bytes and end in the next block.
      if (v.size() >= needle.size()) Advance(v.size() - needle.size() + 1);
      if (!ReadBlock()) return false;
    }
  }

 private:
  // Drops the consumed bytes, then appends up to one block. It retries reads interrupted by a
  // signal and trims the buffer to what arrived. It returns false at end of file, on a read error,
  // or when more than kLongestTag unread bytes are already held, so a tag that never closes fails
  // instead of growing the buffer.
  bool ReadBlock() {
    if (pos_ > 0) {
      bytes_.erase(0, pos_);
      pos_ = 0;
    }
    if (bytes_.size() > kLongestTag) return false;
    const std::size_t old = bytes_.size();
    bytes_.resize(old + kBlockBytes);
    ssize_t n;
    do {
      n = ::read(fd_, bytes_.data() + old, kBlockBytes);
    } while (n < 0 && errno == EINTR);
    bytes_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    return n > 0;
  }

  int fd_;
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Only the four XML blank characters count as space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A failure of the probe: the file is not as this program writes it.
struct NotAsWritten {};

// One tag: <name attr="v" ...>, <name .../> or </name>.
struct Tag {
  std::string name;
  bool end = false;                                             // </name>
  bool selfClosing = false;                                     // <name .../>
  std::vector<std::pair<std::string, std::string>> attributes;  // raw values
};

class ProjectListProbe {
 public:
  explicit ProjectListProbe(int fd) : in_(fd) {}

  // The first tag after <ROWDATA> must be the root ROW or the table's own end. Tables before
  // Projekten are skipped, and once Projekten is read the rest of the file is never touched.
  std::vector<ProbedProject> Run() {
    ReadDeclaration();
    if (!in_.SkipPast("<ROWDATA>")) throw NotAsWritten{};
    std::vector<ProbedProject> projects;
    Tag root = NextTag();
    // "<ROWDATA></ROWDATA>" holds no rows and gives an empty list.
    if (root.name == "ROWDATA" && root.end) return projects;
    if (root.end || root.name != "ROW") throw NotAsWritten{};
    if (root.selfClosing) return projects;
    for (;;) {
      Tag t = NextTag();
      if (t.end) {
        if (t.name != "ROW") throw NotAsWritten{};
        return projects;
      }
      // A self-closing Projekten goes to SkipElement, which returns at once, and the scan goes on.
      if (t.name == "Projekten" && !t.selfClosing) {
        ReadProjects(projects);
        return Sorted(std::move(projects));
      }
      SkipElement(t);
    }
  }

 private:
  // A row's sort key paired with its index in the vector as read.
  struct Keyed {
    Value key;
    std::size_t stored;
  };

  void ReadDeclaration() {
    // Skips a UTF-8 byte order mark.
    if (in_.Ensure(3) && in_.View().substr(0, 3) == "\xEF\xBB\xBF") in_.Advance(3);
    // Without a declaration, utf8_ stays false, so high bytes are decoded as Windows-1252.
    if (!in_.Ensure(6) || in_.View().substr(0, 5) != "<?xml") return;
    const std::string_view v = in_.View();
    // The "?>" must lie in the bytes already buffered, which is at least the first block or the
    // whole file if shorter.
    const std::size_t close = v.find("?>");
    if (close == std::string_view::npos) throw NotAsWritten{};
    const std::string_view decl = v.substr(0, close);
    if (std::size_t at = decl.find("encoding"); at != std::string_view::npos) {
      // 8 is the length of "encoding".
      std::string_view rest = decl.substr(at + 8);
      while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == '=')) rest.remove_prefix(1);
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const std::size_t end = rest.find(rest.front(), 1);
        // An unclosed quote gives an empty name, which leaves utf8_ false.
        std::string_view name = rest.substr(1, end == std::string_view::npos ? 0 : end - 1);
        // Compares case-insensitively, so "utf-8" also selects UTF-8.
        utf8_ = name.size() == 5 && std::equal(name.begin(), name.end(), "UTF-8", [](char a, char b) {
                  return std::toupper(static_cast<unsigned char>(a)) == b;
                });
      }
    }
    in_.Advance(close + 2);
  }

  // The next tag after blanks; anything else (text, comments) is unexpected.
  Tag NextTag() {
    for (;;) {
      if (!in_.Ensure(1)) throw NotAsWritten{};
      if (!IsSpace(in_.View().front())) break;
      in_.Advance(1);
    }
    if (in_.View().front() != '<') throw NotAsWritten{};
    // The whole tag: up to its '>' (a '>' inside a value is written "&gt;").
    std::size_t close;
    // Widens the window 64, 128, 256 bytes and so on until a '>' appears. When Ensure fails, what
    // was read is still searched once before giving up, so the last tag of a short file is found.
    for (std::size_t have = 64;; have *= 2) {
      const bool more = in_.Ensure(have);
      close = in_.View().find('>');
      if (close != std::string_view::npos) break;
      if (!more) throw NotAsWritten{};
    }
    std::string_view tag = in_.View().substr(1, close - 1);
    in_.Advance(close + 1);
    Tag t;
    // An end tag carries only its name, with trailing blanks removed.
    if (!tag.empty() && tag.front() == '/') {
      t.end = true;
      tag.remove_prefix(1);
      while (!tag.empty() && IsSpace(tag.back())) tag.remove_suffix(1);
      t.name = tag;
      return t;
    }
    // The '/' is removed before the name is read, so "<a/>" gives the name "a".
    if (!tag.empty() && tag.back() == '/') {
      t.selfClosing = true;
      tag.remove_suffix(1);
    }
    std::size_t p = 0;
    while (p < tag.size() && !IsSpace(tag[p])) ++p;
    t.name = tag.substr(0, p);
    if (t.name.empty()) throw NotAsWritten{};
    // Each attribute must be name = quoted value. The value is kept raw and is decoded only when
    // read.
    for (;;) {
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p == tag.size()) return t;
      const std::size_t nameStart = p;
      while (p < tag.size() && tag[p] != '=' && !IsSpace(tag[p])) ++p;
      std::string_view name = tag.substr(nameStart, p - nameStart);
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p == tag.size() || tag[p] != '=') throw NotAsWritten{};
      ++p;
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p == tag.size() || (tag[p] != '"' && tag[p] != '\'')) throw NotAsWritten{};
      // The value ends at the next quote of the same kind, so the other kind may appear inside it.
      const std::size_t end = tag.find(tag[p], p + 1);
      if (end == std::string_view::npos) throw NotAsWritten{};
      t.attributes.emplace_back(std::string(name), std::string(tag.substr(p + 1, end - p - 1)));
      p = end + 1;
    }
  }

  // Passes over the element `start` opened (nothing when it closed itself).
  // Table names are unique in a project, so the first end tag of that name
  // is the element's own.
  void SkipElement(const Tag& start) {
    if (start.end) throw NotAsWritten{};
    if (start.selfClosing) return;
    if (!in_.SkipPast("</" + start.name + ">")) throw NotAsWritten{};
  }

  // The name key is stored with projects.size() before the row is appended, so `stored` is the
  // row's own index.
  void ReadProjects(std::vector<ProbedProject>& projects) {
    for (;;) {
      Tag t = NextTag();
      if (t.end) {
        if (t.name != "Projekten") throw NotAsWritten{};
        return;
      }
      if (t.name != "ROWProjekten") throw NotAsWritten{};
      ProbedProject p;
      p.id = IdOf(t, "ID_Projekt");
      projectNames_.push_back({NameOf(t, "ProjektName", p.name), projects.size()});
      if (!t.selfClosing) ReadProjectRow(p);
      projects.push_back(std::move(p));
    }
  }

  void ReadProjectRow(ProbedProject& p) {
    for (;;) {
      Tag t = NextTag();
      if (t.end) {
        if (t.name != "ROWProjekten") throw NotAsWritten{};
        return;
      }
      // Only the case table is read; every other child of a project row is skipped.
      if (t.name == "SimulationsFall" && !t.selfClosing) {
        ReadCases(p);
      } else {
        SkipElement(t);
      }
    }
  }

  void ReadCases(ProbedProject& p) {
    std::vector<Keyed> names;
    for (;;) {
      Tag t = NextTag();
      if (t.end) {
        if (t.name != "SimulationsFall") throw NotAsWritten{};
        break;
      }
      if (t.name != "ROWSimulationsFall") throw NotAsWritten{};
      ProbedCase c;
      c.id = IdOf(t, "ID_Simulationsfall");
      names.push_back({NameOf(t, "Name", c.name), p.cases.size()});
      p.cases.push_back(std::move(c));
      // Passes over any content of the case row up to its end tag.
      SkipElement(t);
    }
    // Cases are sorted per project right away, while projects are sorted only once their table has
    // ended.
    p.cases = InOrder(std::move(p.cases), names);
  }

  static const std::string* Find(const Tag& t, std::string_view name) {
    for (const auto& [n, v] : t.attributes)
      if (n == name) return &v;
    return nullptr;
  }

  // A missing attribute gives 0. The decoded text must be a whole decimal int32: "42" gives 42,
  // while "42 ", "4e1" or a value out of range throws.
  std::int32_t IdOf(const Tag& t, std::string_view column) const {
    const std::string* raw = Find(t, column);
    if (!raw) return 0;
    const std::string text = Decode(*raw);
    std::int32_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw NotAsWritten{};
    return v;
  }

  // The sort key of a name column (null when absent); `shown` gets the text.
  Value NameOf(const Tag& t, std::string_view column, std::string& shown) const {
    // When the column is absent, `shown` is left as it was.
    const std::string* raw = Find(t, column);
    if (!raw) return Value();
    shown = Decode(*raw);
    return Value::Text(shown);
  }

  // An attribute value as text in the tree: references resolved (a surrogate
  // pair written as two references is one character), other bytes as UTF-8
  // when the packet declares it and they are valid, else as Windows-1252.
  std::string Decode(std::string_view raw) const {
    // The UTF-8 choice is made per value: a declared UTF-8 value with high bytes is checked, and
    // if it is invalid the whole value is read as Windows-1252.
    bool asUtf8 = utf8_;
    if (asUtf8 && packet_text::HasHighByte(raw)) {
      packet_text::Utf8Validator check;
      check.Feed(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
      asUtf8 = check.Finish();
    }
    std::string out;
    out.reserve(raw.size());
    char32_t pendingHigh = 0;
    // A high surrogate that is not followed by a low one is written alone as its own code point.
    auto flushHigh = [&] {
      if (pendingHigh) packet_text::AppendUtf8(out, pendingHigh);
      pendingHigh = 0;
    };
    for (std::size_t i = 0; i < raw.size();) {
      const char c = raw[i];
      if (c != '&') {
        flushHigh();
        const auto b = static_cast<unsigned char>(c);
        // In UTF-8 mode, high bytes are copied unchanged.
        if (b < 0x80 || asUtf8)
          out.push_back(c);
        else
          packet_text::AppendUtf8(out, packet_text::Windows1252ToUnicode(b));
        ++i;
        continue;
      }
      // An '&' with no ';' after it throws.
      const std::size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) throw NotAsWritten{};
      const std::string_view name = raw.substr(i + 1, semi - i - 1);
      i = semi + 1;
      char32_t cp;
      if (name == "lt") {
        cp = '<';
      } else if (name == "gt") {
        cp = '>';
      } else if (name == "amp") {
        cp = '&';
      } else if (name == "apos") {
        cp = '\'';
      } else if (name == "quot") {
        cp = '"';
      } else if (name.size() > 1 && name[0] == '#') {
        // "&#x41;" and "&#65;" both give 'A'. "&#;" and "&#x;" throw.
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t v = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || digits.empty() || v > 0x10FFFF)
          throw NotAsWritten{};
        cp = v;
      } else {
        throw NotAsWritten{};
      }
      // Example: "&#xD83D;&#xDE00;" holds 0xD83D as pending, then gives 0x10000 + (0x3D << 10) +
      // 0x200 = 0x1F600.
      if (cp >= 0xDC00 && cp <= 0xDFFF && pendingHigh) {
        cp = 0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00);
        pendingHigh = 0;
      }
      // A pending high surrogate is written alone before any character that does not complete it.
      flushHigh();
      if (cp >= 0xD800 && cp <= 0xDBFF)
        pendingHigh = cp;
      else
        packet_text::AppendUtf8(out, cp);
    }
    flushHigh();
    return out;
  }

  template <typename T>
  static std::vector<T> InOrder(std::vector<T> rows, std::vector<Keyed>& keys) {
    // The stable sort keeps rows with equal keys in stored order. `keys` needs one entry for each
    // row of `rows`.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyed& a, const Keyed& b) { return Value::Compare(a.key, b.key) < 0; });
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& k : keys) sorted.push_back(std::move(rows[k.stored]));
    return sorted;
  }

  std::vector<ProbedProject> Sorted(std::vector<ProbedProject> projects) {
    return InOrder(std::move(projects), projectNames_);
  }

  // Holds the file's unread bytes; every tag is pulled from here.
  FileWindow in_;
  // Set from the declaration's encoding; read by Decode for each value.
  bool utf8_ = false;
  // Filled by ReadProjects and used only by Sorted.
  std::vector<Keyed> projectNames_;
};

}  // namespace
}  // namespace probe

// The fadvise call is only a read-ahead hint. Any exception from the open, the probe or an
// allocation becomes nullopt.
std::optional<std::vector<ProbedProject>> ProbeProjectList(const std::string& path) {
  try {
    OwnedDescriptor file(OpenRegularFileForReading(path));
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return probe::ProjectListProbe(file.get()).Run();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace vel::data
