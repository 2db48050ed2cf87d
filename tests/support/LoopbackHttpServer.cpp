/*
 * Serves canned HTTP replies to a test over a real loopback socket. The constructor opens the
 * listener and starts one thread, which takes the replies in order: accept a connection, read a
 * request, store it, send the reply, close. Both requests() and the destructor join that thread,
 * so they block until every reply has been used or a five-second wait for a connection runs out. A
 * test therefore makes its calls first and asks for the requests afterwards.
 */
#include "tests/support/LoopbackHttpServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackHttpServer::LoopbackHttpServer(std::vector<Reply> replies) : m_replies(std::move(replies))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so test runs side by side do not collide;
    // getsockname below reads back which one it was.
    addr.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listener, 4);
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last: the thread uses the listener at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Joined before the close, since the thread may still be polling the listener.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    // The path goes in last, so a "%20" in it is not taken for a place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests()
{
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::serve()
{
    for (const Reply& reply : m_replies) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return; // nobody came: stop rather than hang
        const int c = ::accept(m_listener, nullptr, nullptr);
        if (c < 0)
            return;
        QByteArray in;
        qsizetype headerEnd = -1;
        qsizetype want = -1;
        char buf[8192];
        for (;;) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 5000) <= 0)
                break;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            in.append(buf, n);
            // The header end is looked for in all bytes so far, as the blank line may be split
            // between two reads. With it at 40 and a length of 5, reading stops at 40 + 4 + 5 = 49
            // bytes.
            if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
                want = 0;
                for (const QByteArray& line : in.left(headerEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        want = line.mid(15).trimmed().toLongLong();
            }
            if (headerEnd >= 0 && in.size() >= headerEnd + 4 + want)
                break;
        }
        Request r;
        const QList<QByteArray> lines = in.left(headerEnd).split('\n');
        if (!lines.isEmpty()) {
            const QList<QByteArray> first = lines.first().trimmed().split(' ');
            r.method = first.value(0);
            r.path = first.value(1);
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        r.body = in.mid(headerEnd + 4);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(r);
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Canned\r\n";
        if (!reply.contentType.isEmpty())
            out += "Content-Type: " + reply.contentType + "\r\n";
        out += reply.headers;
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
        // send may take only part of the data, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a client that has gone into an error instead of a SIGPIPE that would
        // end the test program.
        for (qsizetype sent = 0; sent < out.size();) {
            const ssize_t n = ::send(c, out.constData() + sent, size_t(out.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        ::close(c);
    }
}
