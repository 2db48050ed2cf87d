/*
 * Puts a custom stream in place of stdout, so that each write and the close of descriptor 1 pass
 * through callbacks that record the first errno. Flushing and closing both report that record,
 * which is not reset, so an early failure is still returned by later calls.
 */
#include "platform/io/StandardOutput.h"
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tarok::io {

namespace {

int g_firstError = 0;
bool g_closed = false;

void keep(int error)
{
    if (!g_firstError)
        g_firstError = error;
}

ssize_t writeOut(void*, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        // A write may take only part of the data, so the rest is offered again; one cut short by a
        // signal is simply repeated.
        const ssize_t n = ::write(STDOUT_FILENO, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            keep(n < 0 ? errno : ENOSPC);
            return done > 0 ? ssize_t(done) : -1;
        }
        done += size_t(n);
    }
    return ssize_t(done);
}

int closeOut(void*)
{
    // On Linux the descriptor is gone even when close reports EINTR, so that counts as closed.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR) {
        keep(errno);
        return -1;
    }
    return 0;
}

} // namespace

void WatchStandardOutput()
{
    cookie_io_functions_t functions = {};
    functions.write = writeOut;
    functions.close = closeOut;
    // If no stream can be made, stdout stays as it was.
    if (FILE* watched = ::fopencookie(nullptr, "w", functions)) {
        ::setvbuf(watched, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
        stdout = watched; // the C library lets a program set its standard streams
    }
}

int FlushStandardOutput()
{
    if (!g_closed && std::fflush(stdout) != 0)
        keep(errno ? errno : EIO);
    return g_firstError;
}

int CloseStandardOutput()
{
    if (!g_closed) {
        g_closed = true;
        if (std::fflush(stdout) != 0)
            keep(errno ? errno : EIO);
        if (std::fclose(stdout) != 0)
            keep(errno ? errno : EIO);
        // Anything printed later fails quietly rather than writing to a freed stream.
        stdout = ::fopen("/dev/null", "w");
    }
    return g_firstError;
}

} // namespace tarok::io
