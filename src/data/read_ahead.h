// The window of a packet file whose next block is read and checked on a
// thread of its own while the window before it is parsed.
//
// ReadAheadWindow gives exactly the windows of the reader that fills its
// window itself at each refill: the window starts with the bytes from the file's start, and
// Refill(keep) drops the bytes before `keep` and adds the bytes one read()
// of the free room would add (the room grows as WindowCapacity says). So the
// window is refilled at the same places, a text that is no valid UTF-8 is
// noticed at the same refill (only bytes inside the window count; a block
// that ends inside a sequence is no fault), and the end of the file and a
// read error are met at the same refill as far as the system reads whole
// blocks of a regular file.
//
// Behind the scenes a thread reads the file in pieces of the window's first
// capacity into two buffers and checks each piece as UTF-8 as it reads it.
// A refill moves the kept bytes in front of the next piece (a buffer keeps
// kReserve bytes free there), so the bytes of the file are copied once, by
// read(). A kept tail longer than that, or a window that grew beyond a piece
// (a tag of megabytes), stops the thread for good: the window is put together
// in a buffer of its own and read into on the calling thread from then on.
//
// The thread is the object's: it stops and is joined when the object goes or
// is rewound, whatever failed before. The window stays valid until the next
// call of Refill or Rewind and may be read from any thread meanwhile.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "data/packet_text.h"

namespace vel::data {

// Where the bytes come from (a file descriptor; a scripted input in tests).
class ReadInput {
 public:
  virtual ~ReadInput() = default;
  // Reads up to `bytes` into `to` (called on the read-ahead thread): the
  // number read, 0 at the end, or minus the errno.
  virtual long Read(char* to, std::size_t bytes) = 0;
  // Back to the first byte (no Read runs meanwhile): 0 or the errno.
  virtual int Rewind() = 0;
};

// A file descriptor from its current offset; it stays the caller's.
class DescriptorInput final : public ReadInput {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}
  long Read(char* to, std::size_t bytes) override;
  int Rewind() override;

 private:
  int fd_;
};

// The room of a window of `capacity` bytes that keeps `tail` bytes from
// offset `start` of a file of `fileSize` bytes (0: unknown) before it reads
// more: unchanged while half a block stays free; otherwise doubled, so that
// one long tag is lexed again only a logarithmic number of times, but never
// beyond the rest of the file and one block.
constexpr std::size_t kWindowBlock = 1 << 20;
std::size_t WindowCapacity(std::size_t capacity, std::size_t tail, std::uint64_t start,
                           std::uint64_t fileSize);

class ReadAheadWindow {
 public:
  enum class Status {
    Added,        // the window holds more bytes (RequireUtf8: all of them valid UTF-8)
    End,          // nothing added: the input has ended (eof() from now on)
    InvalidUtf8,  // UTF-8 was required and a byte of the window is no part of valid UTF-8
    Failed,       // the input failed (error() tells its errno)
  };

  // `capacity`: the window's first room, also the size of a piece read ahead.
  ReadAheadWindow(ReadInput& input, std::size_t capacity, std::uint64_t fileSize);
  ~ReadAheadWindow();
  ReadAheadWindow(const ReadAheadWindow&) = delete;
  ReadAheadWindow& operator=(const ReadAheadWindow&) = delete;

  // Starts again at the input's first byte, UTF-8 no longer required (the
  // room stays as it grew), and reads the first window.
  Status Rewind();
  // Drops the bytes before `keep` and adds what one read would add.
  Status Refill(std::size_t keep);
  // From now on every byte of the window must be valid UTF-8, those already
  // in it included; InvalidUtf8 when one is not (or the input ended inside a
  // sequence).
  Status RequireUtf8();

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::uint64_t base() const { return base_; }  // offset of data()[0] in the input
  bool eof() const { return eof_; }
  int error() const { return error_; }

  static constexpr std::size_t kReserve = 1 << 20;  // room for the kept bytes before a piece
  static constexpr std::uint64_t kNowhere = ~std::uint64_t{0};

 private:
  struct Piece {
    char* buffer = nullptr;   // kReserve + pieceBytes_
    std::uint64_t start = 0;  // input offset of buffer[kReserve]
    std::size_t filled = 0;
    int error = 0;                       // the input failed after the filled bytes
    bool end = false;                    // the input ended after them
    std::uint64_t invalidAt = kNowhere;  // first offset, up to the piece's end, that is no valid UTF-8
    bool endsInsideSequence = false;     // end: the input ended inside a sequence
  };

  void Start();
  void Stop();
  void ReadPieces();
  void Fill(Piece& piece);
  Piece* Take();
  void GiveBack(Piece* piece);
  Status Extend();
  bool MoveToNextPiece(std::size_t front, std::size_t need);
  void FallBackToDirectReads();
  void ReadDirectly(std::size_t front, std::size_t need);
  void Check(const char* bytes, std::size_t n, std::uint64_t start);
  Status Checked() const;
  char* OwnRoom(std::size_t bytes);

  ReadInput& input_;
  const std::size_t pieceBytes_;
  const std::uint64_t fileSize_;

  // The consumer's side.
  std::size_t capacity_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::uint64_t base_ = 0;
  bool eof_ = false;
  int error_ = 0;
  std::uint64_t heldEnd_ = 0;  // input offset after the last byte held behind the window
  Piece* current_ = nullptr;   // the piece holding the window; null: own_ holds it
  char* own_ = nullptr;
  std::size_t ownCapacity_ = 0;
  bool required_ = false;
  bool direct_ = false;     // the thread has stopped for good: each refill reads here
  Piece* next_ = nullptr;   // taken, for the fallback
  bool inputDone_ = false;  // a piece with the input's end or failure was taken
  int inputError_ = 0;
  std::uint64_t invalidAt_ = kNowhere;  // as far as the pieces taken reach
  bool endsInsideSequence_ = false;

  // The read-ahead thread's own state (reset while it is stopped; the
  // calling thread's after the fallback to direct reads).
  std::uint64_t readOffset_ = 0;
  packet_text::Utf8Validator validator_;
  std::uint64_t threadInvalidAt_ = kNowhere;

  // Shared under mutex_.
  std::array<Piece, 2> pieces_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece*> toFill_, ready_;
  bool stop_ = false;
  bool finished_ = false;  // the thread has read the last piece
  std::thread thread_;
};

}  // namespace vel::data
