// A program in a pseudo-terminal of its own, 80 x 25, for the measuring
// programs: keys written to it, its output read and counted, its CPU time and
// peak memory read from /proc.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class Session {
  public:
    explicit Session(const std::vector<std::string>& argv, const char* term = "xterm-256color") {
        struct winsize size {};
        size.ws_row = 25;
        size.ws_col = 80;
        started_ = Clock::now();
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", term, 1);
            setenv("LANG", "C.UTF-8", 1);
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Session() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(fd_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return pid_ > 0; }
    double started_ms() const { return ms_since(started_); }

    // Reads until `needle` has appeared since the last mark; false on timeout.
    bool wait_for(const std::string& needle, int timeout_ms = 10000) {
        const auto t0 = Clock::now();
        while (out_.find(needle, mark_) == std::string::npos) {
            if (ms_since(t0) > timeout_ms) return false;
            read_some(20);
        }
        return true;
    }
    // Reads until the program has been quiet for `quiet_ms`; the bytes read.
    std::size_t drain(int quiet_ms = 80) {
        const std::size_t before = out_.size();
        while (read_some(quiet_ms)) {
        }
        return out_.size() - before;
    }
    void mark() { mark_ = out_.size(); }
    std::size_t total() const { return out_.size(); }
    // Writes all of `text`, reading the program's output meanwhile.
    void send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            struct pollfd p {
                fd_, POLLOUT, 0
            };
            if (poll(&p, 1, 10) > 0) {
                const ssize_t n =
                    write(fd_, text.data() + done, std::min<std::size_t>(256, text.size() - done));
                if (n > 0) done += static_cast<std::size_t>(n);
            }
            read_some(0);
        }
    }
    double cpu_seconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string s((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(s.substr(s.rfind(')') + 2));
        std::string f;
        long ut = 0, st = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14) ut = std::stol(f);
            if (i == 15) st = std::stol(f);
        }
        return static_cast<double>(ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    long peak_kib() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }

  private:
    bool read_some(int timeout_ms) {
        struct pollfd p {
            fd_, POLLIN, 0
        };
        if (poll(&p, 1, timeout_ms) <= 0) return false;
        char buf[65536];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        out_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_;
    std::size_t mark_ = 0;
    Clock::time_point started_;
};

// The bytes the program writes for each key of `keys`, on average, each
// counted until the program has been quiet for `quiet_ms`.
inline double bytes_per_key(Session& s, const std::string& keys, int quiet_ms = 60) {
    std::size_t bytes = 0;
    for (char k : keys) {
        s.send(std::string(1, k));
        bytes += s.drain(quiet_ms);
    }
    return static_cast<double>(bytes) / static_cast<double>(keys.size());
}

// The program's CPU over 3 s of waiting, in percent of a core.
inline double cpu_while_waiting(Session& s) {
    const double before = s.cpu_seconds();
    const auto t0 = Clock::now();
    usleep(3'000'000);
    return 100.0 * (s.cpu_seconds() - before) / (ms_since(t0) / 1000.0);
}

} // namespace bench
