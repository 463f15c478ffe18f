#include "data/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/packet_text.h"

namespace vel::data {
namespace {

using Status = ReadAheadWindow::Status;
constexpr std::size_t kCapacity = 1 << 20;

// The bytes of a string, as a regular file gives them: each read as much as
// asked up to the end; from `failAt` on every read fails with EIO (a read
// across it gives the bytes before it first).
class ScriptedInput final : public ReadInput {
 public:
  explicit ScriptedInput(std::string bytes, std::size_t failAt = std::string::npos)
      : bytes_(std::move(bytes)), failAt_(failAt) {}
  long Read(char* to, std::size_t n) override {
    if (offset_ >= failAt_) return -EIO;
    const std::size_t end = std::min({bytes_.size(), failAt_, offset_ + n});
    const std::size_t got = end > offset_ ? end - offset_ : 0;
    std::memcpy(to, bytes_.data() + offset_, got);
    offset_ += got;
    delivered += got;
    return static_cast<long>(got);
  }
  int Rewind() override {
    offset_ = 0;
    return 0;
  }
  std::atomic<std::size_t> delivered{0};  // bytes given out, rewinds included

 private:
  std::string bytes_;
  std::size_t failAt_;
  std::size_t offset_ = 0;
};

// The windows of the reader without read-ahead over the same bytes: one
// read of the free room per refill, every byte read checked in order.
class OneThreadWindow {
 public:
  OneThreadWindow(std::string bytes, std::size_t capacity, std::size_t failAt = std::string::npos)
      : bytes_(std::move(bytes)), capacity_(capacity), failAt_(failAt) {
    // The first offset at which a validator fed from the start fails.
    packet_text::Utf8Validator v;
    for (std::size_t i = 0; i < bytes_.size() && invalidAt_ == std::string::npos; ++i)
      if (!v.Feed(reinterpret_cast<const unsigned char*>(bytes_.data() + i), 1)) invalidAt_ = i;
    endsInside_ = invalidAt_ == std::string::npos && !v.Finish();
  }
  Status Rewind() {
    base_ = 0;
    size_ = 0;
    eof_ = false;
    required_ = false;
    return Read();
  }
  Status Refill(std::size_t keep) {
    if (eof_) return Status::End;
    base_ += keep;
    size_ -= keep;
    capacity_ = WindowCapacity(capacity_, size_, base_, bytes_.size());
    return Read();
  }
  Status RequireUtf8() {
    required_ = true;
    return Invalid() || (eof_ && endsInside_) ? Status::InvalidUtf8 : Status::Added;
  }
  std::string_view Window() const { return std::string_view(bytes_).substr(base_, size_); }
  std::size_t base() const { return base_; }
  bool eof() const { return eof_; }

 private:
  bool Invalid() const { return required_ && invalidAt_ < base_ + size_; }
  Status Read() {
    const std::size_t at = base_ + size_;
    if (at >= failAt_) return Status::Failed;
    const std::size_t n = std::min({capacity_ - size_, bytes_.size() - at, failAt_ - at});
    if (n == 0) {
      eof_ = true;
      return required_ && endsInside_ ? Status::InvalidUtf8 : Status::End;
    }
    size_ += n;
    return Invalid() ? Status::InvalidUtf8 : Status::Added;
  }
  std::string bytes_;
  std::size_t capacity_;
  std::size_t failAt_;
  std::size_t base_ = 0, size_ = 0;
  bool eof_ = false, required_ = false;
  std::size_t invalidAt_ = std::string::npos;
  bool endsInside_ = false;
};

// Text of `size` bytes: ASCII rows with two- to four-byte sequences, so that
// pieces and windows end inside sequences.
std::string Text(std::size_t size) {
  static const char* const kWords[] = {"<ROW T=\"Gleis ", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x9A\x82",
                                       "\"/>"};
  std::string s;
  for (std::size_t i = 0; s.size() < size; ++i) s += kWords[i % 5];
  s.resize(size);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
  return s;
}

// Refills with tails from `tails` (bytes kept of each window, cut to its
// size) until the end, both windows side by side: the same bytes, offsets,
// ends and outcomes at every step. Returns the outcomes.
std::vector<Status> Compare(const std::string& bytes, const std::vector<std::size_t>& tails, bool requireUtf8,
                            std::size_t failAt = std::string::npos) {
  ScriptedInput input(bytes, failAt);
  ReadAheadWindow ahead(input, kCapacity, bytes.size());
  OneThreadWindow one(bytes, kCapacity, failAt);
  std::vector<Status> outcomes;
  auto same = [&](Status a, Status b, const char* what) {
    EXPECT_EQ(a, b) << what << " at step " << outcomes.size();
    if (a == Status::Added || a == Status::End) {
      EXPECT_EQ(ahead.base(), one.base()) << outcomes.size();
      EXPECT_TRUE(std::string_view(ahead.data(), ahead.size()) == one.Window())
          << "window " << outcomes.size();
      EXPECT_EQ(ahead.eof(), one.eof()) << outcomes.size();
    }
    outcomes.push_back(a);
    return a == b && (a == Status::Added);
  };
  if (!same(ahead.Rewind(), one.Rewind(), "rewind")) return outcomes;
  if (requireUtf8 && !same(ahead.RequireUtf8(), one.RequireUtf8(), "require")) return outcomes;
  for (std::size_t step = 0; step < 1000; ++step) {
    const std::size_t tail = std::min(tails[step % tails.size()], ahead.size());
    const Status a = ahead.Refill(ahead.size() - tail);
    const Status b = one.Refill(one.Window().size() - tail);
    if (!same(a, b, "refill")) break;
  }
  return outcomes;
}

TEST(ReadAhead, WindowsAreThoseOfOneReadPerRefillInOrder) {
  struct Case {
    const char* what;
    std::size_t size;
    std::vector<std::size_t> tails;
  };
  const std::vector<Case> cases = {
      {"shorter than the window", kCapacity / 3, {0, 17}},
      {"exactly one window", kCapacity, {0}},
      {"one byte beyond", kCapacity + 1, {0, 5}},
      {"many pieces, short tails", 9 * kCapacity + 12345, {0, 1, 300, 4095, 70000}},
      {"tails up to half the window", 6 * kCapacity, {500000, 20, 524287}},
      // A tail that leaves less than half a block grows the window: the
      // reads go on without the thread, as the one-thread reader's.
      {"a window that grows", 7 * kCapacity, {100, 600000, 900000, 1500000, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Status> outcomes = Compare(Text(c.size), c.tails, true);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.back(), Status::End);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Status::InvalidUtf8), 0);
  }
  // Random tails over a long text.
  std::mt19937 random(5);
  std::vector<std::size_t> tails;
  for (int i = 0; i < 64; ++i) tails.push_back(random() % 4 == 0 ? random() % 400000 : random() % 200);
  EXPECT_EQ(Compare(Text(12 * kCapacity + 77), tails, true).back(), Status::End);
}

// A byte that is no part of UTF-8 counts at the refill that brings it into
// the window, not at the read ahead of it; a text that ends inside a
// sequence counts at the end; sequences across pieces are no fault.
TEST(ReadAhead, InvalidUtf8CountsWhereItEntersTheWindow) {
  const std::string text = Text(5 * kCapacity);
  const std::vector<std::size_t> tails = {0, 9, 1000};
  struct Case {
    const char* what;
    std::size_t at;         // where the damage goes
    const char* bytes;      // written over the text there
    bool truncate = false;  // the text ends after the damage
  };
  const std::vector<Case> cases = {
      {"in the first window", 100, "\xFF"},
      {"last byte of the first window", kCapacity - 1, "\xC3"},
      {"first byte of the second window", kCapacity, "\xC0"},  // never in UTF-8
      {"the first piece read ahead", kCapacity + 10, "\xE2\x28"},
      {"deep in a later piece", 3 * kCapacity + 777, "\xED\xA0\x80"},  // a surrogate
      {"a sequence cut by the end", 4 * kCapacity + 5, "\xF0\x9F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = text;
    // A cut end keeps the first half of a four-byte sequence there.
    const std::size_t at = c.truncate ? text.find("\xF0\x9F\x9A\x82", c.at) : c.at;
    bytes.replace(at, std::strlen(c.bytes), c.bytes);
    if (c.truncate) bytes.resize(at + std::strlen(c.bytes));
    const std::vector<Status> outcomes = Compare(bytes, tails, true);
    EXPECT_EQ(outcomes.back(), Status::InvalidUtf8);
    // Without UTF-8 required the same bytes read to their end.
    EXPECT_EQ(Compare(bytes, tails, false).back(), Status::End);
  }
}

TEST(ReadAhead, AReadErrorCountsWhereTheWindowNeedsTheBytes) {
  const std::string text = Text(6 * kCapacity);
  for (std::size_t failAt : {std::size_t{0}, kCapacity / 2, 2 * kCapacity + 3, 5 * kCapacity}) {
    SCOPED_TRACE(failAt);
    const std::vector<Status> outcomes = Compare(text, {0, 40}, true, failAt);
    EXPECT_EQ(outcomes.back(), Status::Failed);
    ScriptedInput input(text, failAt);
    ReadAheadWindow ahead(input, kCapacity, text.size());
    Status s = ahead.Rewind();
    while (s == Status::Added) s = ahead.Refill(ahead.size());
    EXPECT_EQ(s, Status::Failed);
    EXPECT_EQ(ahead.error(), EIO);
    EXPECT_EQ(ahead.base() + ahead.size(), failAt);
  }
}

// Rewound after invalid UTF-8 (the reader starts again as Windows-1252), the
// window reads the whole input again from its first byte.
TEST(ReadAhead, RewindReadsEverythingAgainWithoutTheCheck) {
  std::string bytes = Text(4 * kCapacity);
  bytes[2 * kCapacity + 1] = '\xFF';
  ScriptedInput input(bytes);
  ReadAheadWindow ahead(input, kCapacity, bytes.size());
  ASSERT_EQ(ahead.Rewind(), Status::Added);
  ASSERT_EQ(ahead.RequireUtf8(), Status::Added);
  Status s = Status::Added;
  while (s == Status::Added) s = ahead.Refill(ahead.size() - 3);
  ASSERT_EQ(s, Status::InvalidUtf8);
  std::string again;
  for (s = ahead.Rewind(); s == Status::Added; s = ahead.Refill(ahead.size())) {
    EXPECT_EQ(ahead.base(), again.size());
    again.append(ahead.data(), ahead.size());
  }
  EXPECT_EQ(s, Status::End);
  EXPECT_TRUE(again == bytes);
}

// A window given up in the middle of the input (an error of the parser,
// the end of the load) stops its thread: no read happens after it is gone.
TEST(ReadAhead, AWindowGivenUpMidInputLeavesNoReadRunning) {
  const std::string bytes = Text(20 * kCapacity);
  for (int refills : {0, 1, 5}) {
    ScriptedInput input(bytes);
    {
      ReadAheadWindow ahead(input, kCapacity, bytes.size());
      ASSERT_EQ(ahead.Rewind(), Status::Added);
      for (int i = 0; i < refills; ++i) ASSERT_EQ(ahead.Refill(ahead.size()), Status::Added);
    }
    // The thread was joined: the input may go now (the sanitizers would
    // see a thread still reading it), and it read at most the two pieces
    // ahead of the window, not the rest of the input.
    EXPECT_LE(input.delivered.load(), (refills + 3) * kCapacity);
    EXPECT_GE(input.delivered.load(), (refills + 1) * kCapacity);
  }
}

TEST(ReadAhead, TheWindowGrowsAsTheOneThreadWindowGrows) {
  // Half a block free or more: unchanged; less: doubled, at most to the rest of the file and a block.
  EXPECT_EQ(WindowCapacity(4 << 20, (4 << 20) - (512 << 10), 0, 100 << 20), std::size_t{4} << 20);
  EXPECT_EQ(WindowCapacity(4 << 20, (4 << 20) - (512 << 10) + 1, 0, 100 << 20), std::size_t{8} << 20);
  EXPECT_EQ(WindowCapacity(4 << 20, 4 << 20, (100 << 20) - (5 << 20), 100 << 20), std::size_t{6} << 20);
  EXPECT_EQ(WindowCapacity(4 << 20, 4 << 20, 0, 0), std::size_t{8} << 20);  // size unknown
}

}  // namespace
}  // namespace vel::data
