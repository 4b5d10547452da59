// What the real program sends to the terminal for the commonest keys, in
// bytes: a typed digit, a Backspace, a Tab, a dialog closing, under
// TERM=xterm-256color at 80 x 25. Only the cells that changed may go out.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "pty_child.h"

namespace {

class Session {
  public:
    Session() {
        pid_ = fork_on_pty(25, 80, fd_);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            execl(QUORVANDINE_PROGRAM, QUORVANDINE_PROGRAM, static_cast<char*>(nullptr));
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

    // Reads until `text` has come (10 s at most), then until the program is
    // quiet.
    bool wait_for(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            read_some(20);
        }
        settle();
        return true;
    }

    // The bytes the program answers `keys` with: its first answer (10 s at
    // most), and all that follows until it is quiet.
    std::size_t answer(const std::string& keys) {
        if (write(fd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 0;
        const std::size_t before = out_.size();
        for (int tries = 0; tries < 500 && out_.size() == before; ++tries)
            read_some(20);
        settle();
        last_ = out_.substr(before);
        return last_.size();
    }

    // The last answer, control bytes written as \xNN.
    std::string last() const {
        std::string shown;
        for (char ch : last_) {
            const auto c = static_cast<unsigned char>(ch);
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : hex;
        }
        return shown;
    }

  private:
    bool read_some(int timeout_ms) {
        struct pollfd p {
            fd_, POLLIN, 0
        };
        if (poll(&p, 1, timeout_ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        out_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    void settle() {
        while (read_some(100)) {
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_, last_;
};

TEST(OutputBudget, CommonKeysSendOnlyWhatChanged) {
    Session s;
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(s.wait_for("Press any key"));
    s.answer("x");
    struct Key {
        const char* what;
        std::string bytes;
        std::size_t budget;
    };
    // The form is empty again before the quit question, so that closing it
    // redraws only what it covered.
    const Key keys[] = {
        {"a digit", "1", 2},        {"a digit", "2", 2},        {"a digit", "3", 2},
        {"a Backspace", "\x7f", 4}, {"a Backspace", "\x7f", 4}, {"a Backspace", "\x7f", 4},
        {"a Tab", "\t", 8},         {"a Tab", "\t", 8},         {"a Tab", "\t", 8},
    };
    for (const Key& k : keys)
        EXPECT_LE(s.answer(k.bytes), k.budget) << k.what << ": " << s.last();
    ASSERT_GT(s.answer("\x1b"), 0U) << "the quit question";
    EXPECT_LE(s.answer("n"), 20U) << "the quit question closing: " << s.last();
    EXPECT_LE(s.answer("5"), 2U) << "a digit after the dialog: " << s.last();
}

} // namespace
