#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHostAddress>
#include <QLockFile>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace user_module::testing {

// The application's Apple client listens on the fixed port 56789. Tests that use it run in
// separate processes at once under CTest: this lock lets one hold the port at a time.
inline std::unique_ptr<QLockFile> lockApplePort() {
    auto lock =
        std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("pavu-apple-port-56789.lock")));
    lock->setStaleLockTime(120000);
    if (!lock->tryLock(120000)) return nullptr;
    return lock;
}

// Nothing listens on the port now.
inline bool applePortFree(quint16 port = 56789) {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

// Waits (up to 10 s) until nothing listens on the port any more, e.g. the listener of an earlier
// request that is still closing. The event loop runs meanwhile: a listener of this process closes
// through it.
inline bool waitApplePortFree(quint16 port = 56789) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (applePortFree(port)) return true;
        QEventLoop turn;
        QTimer::singleShot(20, &turn, &QEventLoop::quit);
        turn.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return false;
}

}  // namespace user_module::testing
