// A test's own time limit for one step that can fail only by never ending
// (a loop that no longer reads keys: the headless host ends every wait for a
// key once its script has run out). Past the limit the test program says
// which step it was and ends at once with status 1, instead of at the test
// runner's limit of a minute.
//   const Deadline limit("the number input returning after 3 keys", 10);
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class Deadline {
  public:
    Deadline(std::string what, int seconds) : what_(std::move(what)) {
        watch_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
            std::fprintf(stderr, "FAIL: %s: not done within %d s (a loop that reads no key?)\n",
                         what_.c_str(), seconds);
            std::fflush(stderr);
            std::_Exit(1);
        });
    }
    ~Deadline() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_one();
        watch_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

  private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread watch_;
};
