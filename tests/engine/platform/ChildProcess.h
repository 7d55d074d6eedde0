#pragma once
// ChildProcess: runs a piece of a test in a forked child, so the test can kill it (or it
// can kill itself) at a chosen moment and the parent can look at what it left on disk.
// Fork only while the parent has no other threads: no SettingsStore may be alive.
#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <functional>

namespace platform_tests {

class ChildProcess {
public:
    // Starts `body` in a child. The child's log lines are dropped; if `body` returns the
    // child exits with code 0, if it throws with code 2.
    explicit ChildProcess(const std::function<void()>& body) {
        pid_ = fork();
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            spdlog::default_logger()->sinks().clear();
            try {
                body();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Kill() { kill(pid_, SIGKILL); }
    // Waits for the end of the child; true if SIGKILL ended it.
    bool WaitKilled() {
        Wait();
        return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
    }
    int Status() const { return status_; }

private:
    void Wait() {
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool waited_ = false;
};

}  // namespace platform_tests
