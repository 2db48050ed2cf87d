#pragma once
// Runs a body in a child process, for what ends a process (a signal), and says how it ended.
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarok::io::test {

// The child's wait status; a child that does not end within ten seconds is killed and the
// test fails.
inline int statusOfChild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot fork";
        return -1;
    }
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i)
        ::usleep(10000);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "the child did not end";
    }
    return status;
}

inline bool endedBy(int status, int signal)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// Sent to the process, as another program sends it, and the child waits for its end.
[[noreturn]] inline void signalTheProcessAndWait(int signal)
{
    ::kill(::getpid(), signal);
    for (;;)
        ::pause();
}

// A thread besides the one at work: it would take a signal that only the working thread
// blocks.
inline void startIdleThread()
{
    std::thread([] {
        for (;;)
            ::pause();
    }).detach();
}

} // namespace tarok::io::test
