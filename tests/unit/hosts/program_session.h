// The real program on a pseudo-terminal of 80 x 25, for the tests that hold
// what it sends to the terminal: what it wrote so far, waits for a text and
// for quiet, and the bytes it answers keys with.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "pty_child.h"

class ProgramSession {
  public:
    // How the program is started: by itself, or as a job of a shell with job
    // control, which on a stop (Ctrl-Z) writes STOPPED_MARK and puts the
    // program in the foreground again.
    enum class Start { Alone, AsAJob };
    static constexpr const char* STOPPED_MARK = "<the shell: stopped>";

    // `env`: the variables set for the program (a null value unsets one);
    // LANG is C.UTF-8 and NO_COLOR unset unless `env` says otherwise.
    explicit ProgramSession(const std::vector<std::pair<const char*, const char*>>& env,
                            Start start = Start::Alone) {
        pid_ = fork_on_pty(25, 80, fd_);
        if (pid_ == 0) {
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            for (const auto& [name, value] : env)
                if (value != nullptr)
                    setenv(name, value, 1);
                else
                    unsetenv(name);
            // Through a cross build's emulator, if any.
            if (start == Start::AsAJob) {
                // Interactive, for its job control (a script's `fg` does not
                // hand the terminal over); no start-up files.
                const std::string script =
                    std::string("\"$0\" \"$1\"; echo '") + STOPPED_MARK + "'; fg >/dev/null 2>&1";
                execl("/bin/bash", "bash", "--norc", "--noprofile", "-i", "-c", script.c_str(),
                      QUORVANDINE_RUN_ON_TARGET, QUORVANDINE_PROGRAM, static_cast<char*>(nullptr));
            } else {
                execl(QUORVANDINE_RUN_ON_TARGET, QUORVANDINE_RUN_ON_TARGET, QUORVANDINE_PROGRAM,
                      static_cast<char*>(nullptr));
            }
            _exit(127);
        }
    }
    ~ProgramSession() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(fd_);
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    bool ok() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Everything the program wrote so far.
    const std::string& output() const { return out_; }

    // Reads until `text` has come after the first `from` bytes (`seconds` at
    // most: a step takes milliseconds, so that a test which fails says so
    // soon), then until the program is quiet. False when it never came.
    bool wait_for(const std::string& text, int seconds = 5, std::size_t from = 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (out_.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (read_some(20) == Read::Closed) return out_.find(text, from) != std::string::npos;
        }
        settle();
        return true;
    }

    // Reads until the program has closed the terminal (`seconds` at most);
    // false when it is still open.
    bool wait_for_end(int seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until)
            if (read_some(100) == Read::Closed) return true;
        return false;
    }

    // The bytes the program answers `keys` with: its first answer (5 s at
    // most), and all that follows until it is quiet.
    std::size_t answer(const std::string& keys) {
        if (write(fd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 0;
        const std::size_t before = out_.size();
        for (int tries = 0; tries < 250 && out_.size() == before; ++tries)
            read_some(20);
        settle();
        last_ = out_.substr(before);
        return last_.size();
    }

    // The last answer, control bytes written as \xNN.
    std::string last() const { return shown(last_); }

    static std::string shown(const std::string& bytes) {
        std::string text;
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : hex;
        }
        return text;
    }

  private:
    enum class Read { Quiet, Some, Closed };
    Read read_some(int timeout_ms) {
        struct pollfd p {
            fd_, POLLIN, 0
        };
        if (poll(&p, 1, timeout_ms) <= 0) return Read::Quiet;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return Read::Closed;
        out_.append(buf, static_cast<std::size_t>(n));
        return Read::Some;
    }
    void settle() {
        while (read_some(100) == Read::Some) {
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_, last_;
};
