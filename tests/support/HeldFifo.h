#pragma once
// A FIFO the test reads, holding one page of 4 KiB: a writer of more waits there until the test
// reads on, so that a command can be caught in the middle of its output.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarok::test {

struct HeldFifo {
    static constexpr int kPage = 4096;
    QString name;
    int reader = -1;
    explicit HeldFifo(const QString& path) : name(path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0)
            ::fcntl(reader, F_SETPIPE_SZ, kPage);
    }
    ~HeldFifo()
    {
        if (reader >= 0)
            ::close(reader);
    }
    HeldFifo(const HeldFifo&) = delete;
    HeldFifo& operator=(const HeldFifo&) = delete;
    // The bytes written and not yet read.
    int queued() const
    {
        int n = 0;
        return ::ioctl(reader, FIONREAD, &n) == 0 ? n : 0;
    }
    // The writer has filled the page and waits.
    bool isFull() const { return queued() >= kPage; }
    // Everything the writer writes, until it closes its end. Bounded (a minute).
    QByteArray readToEnd()
    {
        QByteArray read;
        for (int i = 0; i < 6000; ++i) {
            char buffer[kPage];
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                read.append(buffer, n);
            else if (n == 0 && !read.isEmpty())
                break;
            else
                QThread::msleep(10);
        }
        return read;
    }
};

} // namespace tarok::test
