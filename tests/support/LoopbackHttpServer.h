#pragma once
#include <QByteArray>
#include <QMap>
#include <QUrl>
#include <mutex>
#include <thread>
#include <vector>

// A small blocking HTTP server on 127.0.0.1 in its own thread: it answers
// one connection per canned reply, in order, and records each request. It
// stops by itself after the last reply or after a few idle seconds.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/xml; charset=utf-8";
        QByteArray body;
        QByteArray headers = {}; // further header lines, each ending in CR LF; no Content-Type when that is empty
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit LoopbackHttpServer(std::vector<Reply> replies);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Waits for the server to finish, then gives what it received.
    std::vector<Request> requests();

private:
    void serve();

    int m_listener = -1;
    int m_port = 0;
    std::vector<Reply> m_replies;
    std::vector<Request> m_requests;
    std::mutex m_mutex;
    std::thread m_thread;
};
