// A few threads that share out the pieces of one job with the calling thread
// (the packet reader's and writer's chunks of long tables).
//
// Run(count, piece) calls piece(i) once for every i in [0, count), in any
// order and on any of the threads, the caller's included, and returns when all
// calls have returned. Pieces are taken as threads come free, so a thread the
// system holds back delays the job by at most the piece it holds. A piece must
// not throw. One job at a time; Run is called from one thread.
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

  void Run(std::size_t count, const std::function<void(std::size_t)>& piece);

 private:
  void Serve();
  void Work();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* piece_ = nullptr;
  std::size_t count_ = 0, next_ = 0, pending_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// Processors this process may run on, at most `most`.
int UsableProcessors(int most);

}  // namespace vel
