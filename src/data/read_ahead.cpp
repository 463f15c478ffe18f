#include "data/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vel::data {

long DescriptorInput::Read(char* to, std::size_t bytes) {
  const ssize_t n = ::read(fd_, to, bytes);
  return n < 0 ? -static_cast<long>(errno) : static_cast<long>(n);
}

int DescriptorInput::Rewind() { return ::lseek(fd_, 0, SEEK_SET) == 0 ? 0 : errno; }

std::size_t WindowCapacity(std::size_t capacity, std::size_t tail, std::uint64_t start,
                           std::uint64_t fileSize) {
  if (capacity - tail >= kWindowBlock / 2) return capacity;
  std::size_t want = 2 * capacity;
  if (fileSize >= start + tail)
    want = std::min<std::uint64_t>(
        want, std::max<std::uint64_t>(capacity + kWindowBlock, fileSize - start + kWindowBlock));
  return want;
}

namespace {

// The offset in [p, p + n) of the byte at which `before` (the validator's
// state at p, valid so far) finds the text invalid; n when it does not.
std::size_t FirstInvalidByte(packet_text::Utf8Validator before, const unsigned char* p, std::size_t n) {
  constexpr std::size_t kStep = 64 << 10;
  std::size_t at = 0;
  for (; n - at > kStep; at += kStep) {
    packet_text::Utf8Validator probe = before;
    if (!probe.Feed(p + at, kStep)) break;
    before = probe;
  }
  for (; at < n; ++at)
    if (!before.Feed(p + at, 1)) return at;
  return n;
}

}  // namespace

ReadAheadWindow::ReadAheadWindow(ReadInput& input, std::size_t capacity, std::uint64_t fileSize)
    : input_(input), pieceBytes_(capacity), fileSize_(fileSize), capacity_(capacity) {}

ReadAheadWindow::~ReadAheadWindow() {
  Stop();
  for (Piece& p : pieces_) std::free(p.buffer);
  std::free(own_);
}

void ReadAheadWindow::Start() {
  readOffset_ = 0;
  validator_ = {};
  threadInvalidAt_ = kNowhere;
  toFill_.assign({&pieces_[0], &pieces_[1]});
  ready_.clear();
  stop_ = false;
  finished_ = false;
  thread_ = std::thread([this] { ReadPieces(); });
}

void ReadAheadWindow::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// The thread: fills every piece given to it, in input order, until the
// input ends or fails.
void ReadAheadWindow::ReadPieces() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || (!finished_ && !toFill_.empty()); });
    if (stop_) return;
    Piece* piece = toFill_.front();
    toFill_.pop_front();
    lock.unlock();
    Fill(*piece);
    lock.lock();
    ready_.push_back(piece);
    finished_ = piece->end || piece->error != 0;
    changed_.notify_all();
  }
}

void ReadAheadWindow::Fill(Piece& piece) {
  if (!piece.buffer) {
    piece.buffer = static_cast<char*>(std::malloc(kReserve + pieceBytes_));
    if (!piece.buffer) {
      piece = Piece{};
      piece.start = readOffset_;
      piece.error = ENOMEM;
      return;
    }
  }
  piece.start = readOffset_;
  piece.filled = 0;
  piece.error = 0;
  piece.end = false;
  char* const bytes = piece.buffer + kReserve;
  // Read in steps that stay in the processor's cache until they are checked.
  constexpr std::size_t kStep = 256 << 10;
  while (piece.filled < pieceBytes_) {
    const long n = input_.Read(bytes + piece.filled, std::min(kStep, pieceBytes_ - piece.filled));
    if (n == -EINTR) continue;
    if (n < 0) {
      piece.error = static_cast<int>(-n);
      break;
    }
    if (n == 0) {
      piece.end = true;
      break;
    }
    Check(bytes + piece.filled, static_cast<std::size_t>(n), readOffset_);
    piece.filled += static_cast<std::size_t>(n);
    readOffset_ += static_cast<std::size_t>(n);
  }
  piece.invalidAt = threadInvalidAt_;
  piece.endsInsideSequence = piece.end && threadInvalidAt_ == kNowhere && !validator_.Finish();
}

ReadAheadWindow::Piece* ReadAheadWindow::Take() {
  std::unique_lock lock(mutex_);
  // The thread fills every piece it is given until it has read the last:
  // one of the two is never held here, so this wait ends.
  changed_.wait(lock, [this] { return !ready_.empty(); });
  Piece* piece = ready_.front();
  ready_.pop_front();
  invalidAt_ = piece->invalidAt;
  endsInsideSequence_ = piece->endsInsideSequence;
  if (piece->end || piece->error != 0) {
    inputDone_ = true;
    inputError_ = piece->error;
  }
  return piece;
}

void ReadAheadWindow::GiveBack(Piece* piece) {
  {
    std::lock_guard lock(mutex_);
    toFill_.push_back(piece);
  }
  changed_.notify_all();
}

char* ReadAheadWindow::OwnRoom(std::size_t bytes) {
  if (ownCapacity_ < bytes) {
    // The window may lie in own_ itself: realloc keeps its bytes.
    const std::ptrdiff_t offset = current_ == nullptr && own_ && data_ ? data_ - own_ : -1;
    void* p = std::realloc(own_, bytes);
    if (!p) throw std::bad_alloc();
    own_ = static_cast<char*>(p);
    ownCapacity_ = bytes;
    if (offset >= 0) data_ = own_ + offset;
  }
  return own_;
}

ReadAheadWindow::Status ReadAheadWindow::Rewind() {
  Stop();
  base_ = 0;
  data_ = nullptr;
  size_ = 0;
  eof_ = false;
  error_ = 0;
  heldEnd_ = 0;
  current_ = nullptr;
  required_ = false;
  direct_ = false;
  next_ = nullptr;
  inputDone_ = false;
  inputError_ = 0;
  invalidAt_ = kNowhere;
  endsInsideSequence_ = false;
  if (const int err = input_.Rewind(); err != 0) {
    error_ = err;
    return Status::Failed;
  }
  Start();
  return Extend();
}

ReadAheadWindow::Status ReadAheadWindow::Refill(std::size_t keep) {
  if (eof_) return Status::End;
  data_ += keep;
  base_ += keep;
  size_ -= keep;
  capacity_ = WindowCapacity(capacity_, size_, base_, fileSize_);
  return Extend();
}

ReadAheadWindow::Status ReadAheadWindow::RequireUtf8() {
  required_ = true;
  if (invalidAt_ < base_ + size_ || (eof_ && endsInsideSequence_)) return Status::InvalidUtf8;
  return Status::Added;
}

ReadAheadWindow::Status ReadAheadWindow::Checked() const {
  return required_ && invalidAt_ < base_ + size_ ? Status::InvalidUtf8 : Status::Added;
}

// Adds to the window what one read of its free room would add.
ReadAheadWindow::Status ReadAheadWindow::Extend() {
  const std::size_t tail = size_;
  const std::size_t want = capacity_ - tail;
  auto heldNow = [&] { return static_cast<std::size_t>(heldEnd_ - (base_ + tail)); };
  std::size_t held = heldNow();
  if (held < want && !inputDone_ && !direct_ && !MoveToNextPiece(tail + held, want - held))
    FallBackToDirectReads();
  held = heldNow();
  if (held < want && !inputDone_ && direct_) ReadDirectly(tail + held, want - held);
  held = heldNow();
  size_ = tail + std::min(held, want);
  if (size_ > tail) return Checked();
  // Nothing new: the input ended or failed right after the window.
  if (inputError_ != 0) {
    error_ = inputError_;
    return Status::Failed;
  }
  eof_ = true;
  return required_ && endsInsideSequence_ ? Status::InvalidUtf8 : Status::End;
}

// The usual refill: the `front` bytes of the window and behind it go in
// front of the next piece, which holds the `need` bytes that follow them
// (or is the last). False when it does not: next_ waits for the fallback.
bool ReadAheadWindow::MoveToNextPiece(std::size_t front, std::size_t need) {
  Piece* next = Take();
  const bool last = next->end || next->error != 0;
  if (front > kReserve || (next->filled < need && !last)) {
    next_ = next;
    return false;
  }
  char* at = next->buffer + kReserve - front;
  if (front > 0) std::memcpy(at, data_, front);
  if (current_) GiveBack(current_);
  current_ = next;
  data_ = at;
  heldEnd_ = next->start + next->filled;
  return true;
}

// A kept tail longer than kReserve or a window grown beyond a piece: the
// thread stops, what it read joins the window in a buffer of its own, and
// from now on each refill reads on the calling thread, as a reader without
// read-ahead does (so the memory of a long tag is not held twice).
void ReadAheadWindow::FallBackToDirectReads() {
  Stop();
  const std::size_t front = static_cast<std::size_t>(heldEnd_ - base_);
  std::size_t bytes = front + next_->filled;
  for (const Piece* p : ready_) bytes += p->filled;
  char* room = OwnRoom(std::max(capacity_, bytes));
  if (front > 0) std::memmove(room, data_, front);
  std::size_t have = front;
  for (Piece* piece = next_;;) {
    std::memcpy(room + have, piece->buffer + kReserve, piece->filled);
    have += piece->filled;
    heldEnd_ = piece->start + piece->filled;
    if (ready_.empty()) break;
    piece = Take();
  }
  next_ = nullptr;
  current_ = nullptr;
  data_ = room;
  for (Piece& p : pieces_) {
    std::free(p.buffer);
    p.buffer = nullptr;
  }
  direct_ = true;
}

// One read of `need` bytes behind the `front` bytes of the window and behind it.
void ReadAheadWindow::ReadDirectly(std::size_t front, std::size_t need) {
  char* room = OwnRoom(front + need);
  if (data_ != room && front > 0) std::memmove(room, data_, front);
  data_ = room;
  long n;
  do {
    n = input_.Read(room + front, need);
  } while (n == -EINTR);
  if (n <= 0) {
    inputDone_ = true;
    inputError_ = n < 0 ? static_cast<int>(-n) : 0;
    endsInsideSequence_ = n == 0 && threadInvalidAt_ == kNowhere && !validator_.Finish();
    return;
  }
  Check(room + front, static_cast<std::size_t>(n), readOffset_);
  readOffset_ += static_cast<std::size_t>(n);
  heldEnd_ = readOffset_;
  invalidAt_ = threadInvalidAt_;
}

// Feeds the bytes at input offset `start` to the validator; the first
// invalid one found is kept.
void ReadAheadWindow::Check(const char* bytes, std::size_t n, std::uint64_t start) {
  if (threadInvalidAt_ != kNowhere) return;
  const auto* text = reinterpret_cast<const unsigned char*>(bytes);
  const packet_text::Utf8Validator before = validator_;
  if (!validator_.Feed(text, n)) threadInvalidAt_ = start + FirstInvalidByte(before, text, n);
}

}  // namespace vel::data
