#pragma once
// A bounded wait for code that must never wait on a FIFO: run on a thread of its own, and
// when it has not returned in time, the FIFO's other end is opened so that it does. A fault
// there fails the test instead of holding it until it is killed.
#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <unistd.h>

namespace tarok::test {

// True when `call` returned on its own within the bound; false when it had to be freed.
// What `call` throws is left to it: catch inside.
template <typename Call>
bool returnsWithoutWaitingOn(const QString& fifo, int otherEndFlags, Call call,
                             std::chrono::seconds bound = std::chrono::seconds(10))
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(bound) == std::future_status::ready) {
        done.get();
        return true;
    }
    // A blocked open of one end returns once the other end has been opened, even if it was
    // closed again. A writer's end is closed at once, so that the reader then sees the end of
    // the data; a reader's end is held until the writer is done, so that it gets no SIGPIPE.
    const int other = ::open(QFile::encodeName(fifo).constData(), otherEndFlags | O_NONBLOCK | O_CLOEXEC);
    const bool reading = (otherEndFlags & O_ACCMODE) == O_RDONLY;
    if (other >= 0 && !reading)
        ::close(other);
    done.wait();
    if (other >= 0 && reading)
        ::close(other);
    return false;
}

} // namespace tarok::test
