#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace user_module {

// One request as the listener read it: the body is never read.
struct LoopbackRequest {
    QByteArray method;
    QString path;
    // Decoded as a browser's form query ("+" is a blank); a repeated name keeps its last value.
    std::map<QString, QString> query;

    std::optional<QString> param(const QString& name) const;
};

struct LoopbackResponse {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
};

// A tiny HTTP/1.1 listener for the browser redirects of the desktop sign-ins. Bound to 127.0.0.1
// only; each connection carries one request: the request line and its headers are read, the
// request is routed by method and path, answered and the connection closed. Runs in the thread
// that owns it (the UI context). Any local process can connect, so a flood of idle connections
// must neither exhaust it nor stop it for good: connections are capped, idle ones dropped, and
// accepting resumes after the system refused one.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    // A request head larger than this is refused: a redirect's query is far smaller.
    static constexpr int kMaxHeadBytes = 16 * 1024;
    static inline const QString kHost = QStringLiteral("127.0.0.1");

    struct Limits {
        // Open connections at most; at the cap the oldest one still without a request makes room
        // (a browser sends its request at once).
        int maxConnections = 32;
        // A connection that has not sent its whole request head by then is dropped.
        std::chrono::milliseconds idleTimeout = std::chrono::seconds(10);
        // Accepting resumes this long after the system refused a connection (no descriptor left).
        std::chrono::milliseconds acceptRetry = std::chrono::milliseconds(250);
    };

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    explicit LoopbackHttpServer(Limits limits, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    void route(QByteArray method, QString path, Handler handler);

    // The system's error text when the port cannot be taken.
    std::optional<QString> listen(quint16 port);
    bool isListening() const;
    quint16 port() const;

    enum class CloseMode {
        force,     // open connections are dropped
        graceful,  // answers being written are finished; idle connections are dropped
    };
    void close(CloseMode mode);

private:
    struct Route {
        QByteArray method;
        QString path;
        Handler handler;
    };
    struct Connection {
        QByteArray head;
        bool answered = false;
        std::uint64_t sequence = 0;  // order of acceptance
    };

    void acceptConnections();
    void makeRoomForOneMore();
    void resumeAcceptingLater();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const LoopbackRequest& request);
    void drop(QTcpSocket* socket);
    void handOver(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    Limits limits_;
    QTcpServer* server_;
    std::vector<Route> routes_;
    std::map<QTcpSocket*, Connection> connections_;
    std::uint64_t accepted_ = 0;
    bool resumeScheduled_ = false;
};

// Parses a request head (request line and headers, without the blank line); none when it is not
// an HTTP/1.x request with an absolute path.
std::optional<LoopbackRequest> parseLoopbackRequestHead(const QByteArray& head);

}  // namespace user_module
