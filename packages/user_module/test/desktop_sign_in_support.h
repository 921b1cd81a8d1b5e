#pragma once

// What the desktop sign-in tests share: a free loopback port, a browser stand-in and a raw HTTP
// client that drives the event loop until the listener has answered (or closed the connection).

#include "user_module/src/helper/browser/url_opener.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <vector>

namespace user_module::testing {

inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Plays the user's browser: keeps every address it was asked to open and answers as told.
class BrowserStandIn : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        opened.push_back(url);
        return opens;
    }
    QString param(const QString& name, int index = -1) const {
        const QUrl& url = index < 0 ? opened.back() : opened.at(static_cast<std::size_t>(index));
        return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
    }

    bool opens = true;
    std::vector<QUrl> opened;
};

struct RawAnswer {
    bool answered = false;  // false: the connection closed (or failed) without an answer
    int status = 0;
    QByteArray head;
    QByteArray body;

    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// Sends the bytes as they are and waits (at most 5 s) until the other side closes.
inline RawAnswer sendRaw(const QHostAddress& address, quint16 port, const QByteArray& bytes) {
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    socket.connectToHost(address, port);
    socket.write(bytes);
    guard.start(5000);
    loop.exec();
    received += socket.readAll();
    RawAnswer answer;
    const int end = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || end < 0) return answer;
    answer.answered = true;
    answer.head = received.left(end);
    answer.body = received.mid(end + 4);
    answer.status = received.mid(9, 3).toInt();
    return answer;
}

inline RawAnswer sendRaw(quint16 port, const QByteArray& bytes) {
    return sendRaw(QHostAddress(QHostAddress::LocalHost), port, bytes);
}

// A browser's GET of a path with its query as given (already encoded).
inline RawAnswer browserGet(quint16 port, const QByteArray& target, const QByteArray& method = "GET") {
    return sendRaw(port, method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                             "\r\nUser-Agent: stand-in\r\nAccept: text/html\r\n\r\n");
}

// Whether anything accepts connections on the port.
inline bool accepting(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

// Nothing listens on the port now.
inline bool loopbackPortFree(quint16 port) {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

// Waits (up to 10 s) until nothing listens on the port any more, e.g. the listener of an earlier
// request that is still closing. The event loop runs meanwhile: a listener of this process closes
// through it.
inline bool waitLoopbackPortFree(quint16 port) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (loopbackPortFree(port)) return true;
        QEventLoop turn;
        QTimer::singleShot(20, &turn, &QEventLoop::quit);
        turn.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return false;
}

}  // namespace user_module::testing
