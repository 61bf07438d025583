#include "BackgroundWork.h"

#include <system_error>
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

// How far below the frame's threads these run: they yield a shared core to them nearly always.
constexpr int kNiceness = 10;

void lowerThisThread() {
#if defined(__linux__)
    // Linux gives each thread a niceness of its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
#endif
}

}  // namespace

BackgroundWork::BackgroundWork(int threads) {
    for (int t = 0; t < threads; ++t) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

BackgroundWork::~BackgroundWork() {
    wait();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BackgroundWork::start(Steps steps) {
    if (threads_.empty()) {
        for (auto& step : steps)
            for (Task& task : step) task();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return !running_; });
    begin(std::move(steps), lock);
}

bool BackgroundWork::tryStart(Steps& steps) {
    if (threads_.empty()) {
        start(std::move(steps));
        return true;
    }
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock || running_) return false;
    begin(std::move(steps), lock);
    return true;
}

void BackgroundWork::begin(Steps steps, std::unique_lock<std::mutex>& lock) {
    steps_ = std::move(steps);
    step_ = 0;
    while (step_ < steps_.size() && steps_[step_].empty()) ++step_;
    if (step_ == steps_.size()) {
        steps_.clear();
        return;
    }
    next_ = 0;
    left_ = steps_[step_].size();
    running_ = true;
    lock.unlock();
    wake_.notify_all();
}

void BackgroundWork::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The caller takes the tasks still waiting, at its own priority, rather than wait on threads that
    // yield to everything else.
    while (taskWaiting()) runOne(lock);
    done_.wait(lock, [&] { return !running_; });
}

bool BackgroundWork::taskWaiting() const {
    return running_ && step_ < steps_.size() && next_ < steps_[step_].size();
}

void BackgroundWork::runOne(std::unique_lock<std::mutex>& lock) {
    Task task = std::move(steps_[step_][next_++]);
    lock.unlock();
    task();
    task = nullptr;  // what it holds goes before the batch is called done
    lock.lock();
    if (--left_ > 0) return;
    // The step is done: the next one that has tasks begins, or the batch is.
    do ++step_;
    while (step_ < steps_.size() && steps_[step_].empty());
    if (step_ == steps_.size()) {
        steps_.clear();
        running_ = false;
        done_.notify_all();
    } else {
        next_ = 0;
        left_ = steps_[step_].size();
        wake_.notify_all();
    }
}

void BackgroundWork::serve() {
    lowerThisThread();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || taskWaiting(); });
        if (quit_) return;
        runOne(lock);
    }
}

}  // namespace desktop
