/*
 * Looks up one file with stat and runs one child program with posix_spawn, waiting for it to end.
 * spawnv lets the host prepare, ignores the terminal's stop keys while the child runs, then
 * restores their handling before the host is told the child is done. Both functions report failure
 * as -1.
 */
#include <quorvandine/dos.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <quorvandine/host.h>

extern char** environ;

int findfirst(const char* path, struct ffblk* record, int attrib) {
    struct stat st {};
    // The path is matched literally, without wildcards, and a directory or device counts as not
    // found.
    if (path == nullptr || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    if (record != nullptr) {
        const char* base = std::strrchr(path, '/');
        base = base != nullptr ? base + 1 : path;
        std::strncpy(record->ff_name, base, sizeof record->ff_name - 1);
        record->ff_name[sizeof record->ff_name - 1] = '\0';
        record->ff_attrib = attrib & pc::FA_ARCH;
    }
    return 0;
}

namespace {

// While the child has the terminal, the keys that stop a program are its own.
struct IgnoreBreak {
    struct sigaction old_int {
    }, old_quit{};
    IgnoreBreak() {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        sigemptyset(&ign.sa_mask);
        sigaction(SIGINT, &ign, &old_int);
        sigaction(SIGQUIT, &ign, &old_quit);
    }
    ~IgnoreBreak() {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
    }
    IgnoreBreak(const IgnoreBreak&) = delete;
    IgnoreBreak& operator=(const IgnoreBreak&) = delete;
};

} // namespace

int pc::spawnv(int mode, const char* path, char* const argv[]) {
    if (mode != pc::SPAWN_WAIT || path == nullptr) return -1;
    pc::host().before_child();
    int result = -1;
    {
        // Lives only in this block, so its destructor puts the old handlers back before
        // after_child runs.
        IgnoreBreak quiet;
        // The child gets the default handling back for the keys we ignore.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        // A signal ignored by the parent stays ignored across exec unless it is listed here.
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        // glibc reports a failed exec here, not as a child's status 127.
        if (posix_spawn(&pid, path, nullptr, &attr, argv, environ) == 0) {
            int status = 0;
            pid_t done = -1;
            // A signal handled here can interrupt the wait, which must then resume, or the child
            // would be left unreaped.
            do {
                done = waitpid(pid, &status, 0);
            } while (done < 0 && errno == EINTR);
            // Exit status 3 gives 3; a child ended by a signal leaves -1.
            if (done == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
        }
        posix_spawnattr_destroy(&attr);
    }
    pc::host().after_child();
    return result;
}
