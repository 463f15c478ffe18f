// A few threads that share out the pieces of one job with the calling thread
// (the packet reader's and writer's chunks of long tables, the report's pages
// for the PDF).
//
// Run(count, piece) calls piece(i) once for every i in [0, count), in any
// order and on any of the threads, the caller's included, and returns when all
// calls have returned. Pieces are taken as threads come free, so a thread the
// system holds back delays the job by at most the piece it holds. A piece must
// not throw. One job at a time; Run is called from one thread, always the
// same (std::logic_error from another): worker 0 is that thread, workers 1 to
// Workers() - 1 are the pool's own, so what a piece keeps per worker stays on
// one thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vel {

class WorkThreads {
 public:
  // `helpers` threads beside the caller (0: the caller does every piece).
  explicit WorkThreads(int helpers);
  ~WorkThreads();
  WorkThreads(const WorkThreads&) = delete;
  WorkThreads& operator=(const WorkThreads&) = delete;

  // The helpers and the caller.
  int Workers() const { return static_cast<int>(threads_.size()) + 1; }

  void Run(std::size_t count, const std::function<void(std::size_t)>& piece);
  // The same, telling each piece the worker that runs it.
  void Run(std::size_t count, const std::function<void(std::size_t piece, int worker)>& piece);

 private:
  void Serve(int worker);
  void Work(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t, int)>* piece_ = nullptr;
  std::size_t count_ = 0, next_ = 0, pending_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
  std::thread::id caller_;  // of the first Run
};

// Processors this process may run on, at most `most`.
int UsableProcessors(int most);

}  // namespace vel
