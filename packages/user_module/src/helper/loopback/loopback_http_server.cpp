/*
 * Accepts TCP connections on the loopback address, gathers the bytes of each until the blank line
 * that ends a request head, parses it and answers through the first route that matches. Reading is
 * driven by Qt signals, with connections_ as the shared record: a socket in the map is still this
 * listener's to read or drop, and one taken out is left to delete itself. The answered flag marks
 * the turn from reading to writing, and the idle timer, the eviction and close all consult it.
 * Routes are looked up when a request is answered, so register them before listen.
 */
#include "user_module/src/helper/loopback/loopback_http_server.h"

#include "core_base/src/base/app_log.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace user_module {

namespace {

// Clients go by the number and the phrase is only informative, so a handler may return a status
// not listed here: 302 goes out as "302 Status".
QByteArray loopbackReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// The plus signs must be replaced before percent decoding. "a%2Bb+c" becomes "a%2Bb c" and then
// "a+b c"; in the other order the encoded plus would turn into a blank too.
QString loopbackFormDecode(QByteArray part) {
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// Splits first and decodes afterwards, so an encoded separator stays inside its value:
// "state=a%3Db&code" gives state "a=b" and code an empty value. Only the first "=" divides a pair,
// so "x=1=2" gives x the value "1=2".
std::map<QString, QString> loopbackQueryOf(const QByteArray& query) {
    std::map<QString, QString> values;
    for (const QByteArray& pair : query.split('&')) {
        if (pair.isEmpty()) continue;
        const int eq = pair.indexOf('=');
        const QString name = loopbackFormDecode(eq < 0 ? pair : pair.left(eq));
        values[name] = eq < 0 ? QString() : loopbackFormDecode(pair.mid(eq + 1));
    }
    return values;
}

bool loopbackIsToken(const QByteArray& text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

// Tells a missing parameter (none) from one sent without a value (an empty string).
std::optional<QString> LoopbackRequest::param(const QString& name) const {
    const auto found = query.find(name);
    if (found == query.end()) return std::nullopt;
    return found->second;
}

std::optional<LoopbackRequest> parseLoopbackRequestHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    QByteArray requestLine = lines.value(0);
    if (requestLine.endsWith('\r')) requestLine.chop(1);
    const QList<QByteArray> parts = requestLine.split(' ');
    // Exactly three parts are required, so a target with a raw blank in it is refused. "GET
    // /cb?code=7 HTTP/1.1" passes and gives the path "/cb" and the query code = 7.
    if (parts.size() != 3 || !loopbackIsToken(parts[0]) || !parts[1].startsWith('/') ||
        !parts[2].startsWith("HTTP/1."))
        return std::nullopt;
    for (int i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        // Catches both a line without a colon (-1) and one with an empty header name (0). Headers
        // are checked for form only and are not kept.
        if (line.indexOf(':') <= 0) return std::nullopt;
    }
    const QByteArray& target = parts[1];
    const int mark = target.indexOf('?');
    LoopbackRequest request;
    request.method = parts[0];
    // The "?" is located in the raw target, so an encoded %3F remains part of the path. A "+" in
    // the path stays a plus, unlike in the query.
    request.path = QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
    if (mark >= 0) request.query = loopbackQueryOf(target.mid(mark + 1));
    return request;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent) : LoopbackHttpServer(Limits{}, parent) {}

LoopbackHttpServer::LoopbackHttpServer(Limits limits, QObject* parent)
    : QObject(parent), limits_(limits), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::acceptConnections);
    // QTcpServer pauses for good when accept fails for want of descriptors
    connect(server_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        core_module::app_log::warn(QStringLiteral("sign-in listener: a connection was refused: ") +
                                   server_->errorString());
        resumeAcceptingLater();
    });
}

void LoopbackHttpServer::resumeAcceptingLater() {
    // Several refusals within one waiting period share a single timer. Resuming at once instead
    // could fail again immediately while descriptors are still short.
    if (resumeScheduled_) return;
    resumeScheduled_ = true;
    QTimer::singleShot(limits_.acceptRetry, this, [this] {
        resumeScheduled_ = false;
        // The listener may have been closed during the wait.
        if (server_->isListening()) server_->resumeAccepting();
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    close(CloseMode::force);
}

// Registering the same method and path twice keeps both, but the earlier one answers, since the
// lookup stops at the first match.
void LoopbackHttpServer::route(QByteArray method, QString path, Handler handler) {
    routes_.push_back({std::move(method), std::move(path), std::move(handler)});
}

// Port 0 lets the system pick a free port, which port() then reports. LocalHost is the IPv4
// loopback address, so a client that connects to ::1 does not reach this listener.
std::optional<QString> LoopbackHttpServer::listen(quint16 port) {
    if (server_->listen(QHostAddress::LocalHost, port)) return std::nullopt;
    const QString cause = server_->errorString();
    return cause.isEmpty() ? QStringLiteral("unknown error") : cause;
}

bool LoopbackHttpServer::isListening() const {
    return server_->isListening();
}

quint16 LoopbackHttpServer::port() const {
    return server_->serverPort();
}

void LoopbackHttpServer::close(CloseMode mode) {
    server_->close();
    // Iterates over a copy because handOver and drop both erase from connections_, which would
    // invalidate the loop's iterator.
    auto open = connections_;
    for (const auto& [socket, connection] : open) {
        if (mode == CloseMode::graceful && connection.answered)
            handOver(socket);
        else
            drop(socket);
    }
}

void LoopbackHttpServer::handOver(QTcpSocket* socket) {
    // The answer finishes on its own and the socket then deletes itself, even after this listener is gone.
    connections_.erase(socket);
    // Cuts the signals that call back into this listener. An idle timer that fires later finds no
    // entry in the map and does nothing.
    socket->disconnect(this);
    // A socket that is already unconnected will not emit disconnected again, so waiting for that
    // signal would leak it.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
    else
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LoopbackHttpServer::acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Owned here, not by the listener: an answer may still be written after the listener closed.
        socket->setParent(nullptr);
        // Runs before the new socket is entered, so the newcomer cannot be the one evicted.
        makeRoomForOneMore();
        connections_[socket] = Connection{.sequence = accepted_++};
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, this, [this, socket] {
            const auto found = connections_.find(socket);
            if (found != connections_.end() && !found->second.answered) drop(socket);
        });
        // Started once and not renewed by incoming bytes, so the limit covers the whole head and a
        // client that trickles data gains no time.
        idle->start(limits_.idleTimeout);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        // Bytes that arrived before readyRead was connected would not be announced again.
        if (socket->bytesAvailable() > 0) readFrom(socket);
    }
}

void LoopbackHttpServer::makeRoomForOneMore() {
    while (!connections_.empty() &&
           static_cast<int>(connections_.size()) >= std::max(1, limits_.maxConnections)) {
        // the oldest without a request goes first; an answered one is only finishing its write
        auto oldest = connections_.end();
        for (auto it = connections_.begin(); it != connections_.end(); ++it) {
            // false sorts before true, so waiting connections come before answered ones, and
            // within each group the lowest sequence wins. With 4 answered and 5 and 6 waiting, 5
            // is dropped.
            if (oldest == connections_.end() || it->second.answered < oldest->second.answered ||
                (it->second.answered == oldest->second.answered &&
                 it->second.sequence < oldest->second.sequence))
                oldest = it;
        }
        drop(oldest->first);
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end() || found->second.answered) return;
    QByteArray& head = found->second.head;
    head += socket->readAll();
    // Searches the whole buffer each time, so a terminator split across two reads is still found.
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHeadBytes) drop(socket);
        return;
    }
    if (end > kMaxHeadBytes) {
        drop(socket);
        return;
    }
    const auto request = parseLoopbackRequestHead(head.left(end));
    if (!request) {
        drop(socket);
        return;
    }
    // Set before the handler runs: a handler that closes the listener gracefully then has this
    // socket handed over, and the answer still goes out.
    found->second.answered = true;
    answer(socket, *request);
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const LoopbackRequest& request) {
    LoopbackResponse response{404, "text/plain; charset=utf-8", "Route not found"};
    for (const auto& route : routes_) {
        // Both comparisons are exact and case-sensitive, so "/cb/" does not reach a route for
        // "/cb" and gets the 404 prepared above.
        if (route.method == request.method && route.path == request.path) {
            response = route.handler(request);
            break;
        }
    }
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                       loopbackReasonPhrase(response.status) + "\r\n";
    bytes += "content-type: " + response.contentType + "\r\n";
    bytes += "content-length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += "connection: close\r\n\r\n";
    bytes += response.body;
    socket->write(bytes);
    // Closes once the answer is written.
    socket->disconnectFromHost();
}

// abort discards unsent data and can emit disconnected on the spot, which already runs forget. The
// second call then finds nothing to erase and returns.
void LoopbackHttpServer::drop(QTcpSocket* socket) {
    socket->abort();
    forget(socket);
}

void LoopbackHttpServer::forget(QTcpSocket* socket) {
    if (connections_.erase(socket) == 0) return;
    socket->disconnect(this);
    // Deletion is deferred because this may run inside one of the socket's own signals.
    socket->deleteLater();
}

}  // namespace user_module
