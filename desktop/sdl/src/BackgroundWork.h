#pragma once
// Work a frame hands over and does not wait for: a batch of steps done on threads of their own while the
// frames go on, each step's tasks shared among them and begun once the step before it is done.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace desktop {

class BackgroundWork {
  public:
    using Task = std::function<void()>;
    using Steps = std::vector<std::vector<Task>>;

    /// `threads` threads (none: a batch is done as it is started), at a lower priority than the frame's,
    /// so they take the cores the frame leaves idle.
    explicit BackgroundWork(int threads);
    /// Waits for the batch under way.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Starts `steps` after the batch under way is done (waiting for it).
    void start(Steps steps);
    /// Starts `steps` (taking them) unless a batch is under way or its threads are just letting go of
    /// it: never waits, as a frame must not wait on threads that yield to it. Whether it started.
    bool tryStart(Steps& steps);
    /// Whether a batch is under way.
    bool busy() const { return running_.load(std::memory_order_acquire); }
    /// Returns once no batch is under way, taking the tasks still waiting itself.
    void wait();

  private:
    void serve();
    bool taskWaiting() const;                                     // mutex_ held
    void begin(Steps steps, std::unique_lock<std::mutex>& lock);  // no batch under way; unlocks
    /// Runs the next task of the step under way (mutex_ held, let go of while it runs).
    void runOne(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    Steps steps_;
    std::size_t step_ = 0, next_ = 0, left_ = 0;  // the step under way, its next task, its tasks not done
    std::atomic<bool> running_{false};
    bool quit_ = false;
};

}  // namespace desktop
