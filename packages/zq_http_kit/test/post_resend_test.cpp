// A POST whose connection the server closes after reading it, before any answer, is sent once:
// the network layer below the client never sends it again on its own (the server may have booked
// it), and the caller hears of the lost answer.
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <gtest/gtest.h>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace zq_http_kit::testing {
namespace {

// Reads each request whole (headers and the body their Content-Length announces), counts it, then
// closes the connection without a byte of answer; with `answerFirst` the first request on a
// connection is answered and kept alive, so the next one rides the reused connection.
class BookThenDropServer : public QObject {
public:
    explicit BookThenDropServer(bool answerFirst) : answerFirst_(answerFirst) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                auto served = std::make_shared<int>(0);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, served] {
                    buffer->append(socket->readAll());
                    while (takeRequest(*buffer)) {
                        ++requests;
                        if (answerFirst_ && (*served)++ == 0) {
                            socket->write(
                                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Content-Length: 2\r\nConnection: keep-alive\r\n\r\n{}");
                            continue;
                        }
                        socket->abort();
                        socket->deleteLater();
                        return;
                    }
                });
            }
        });
    }
    int port() const { return server_.serverPort(); }
    int requests = 0;

private:
    static bool takeRequest(QByteArray& buffer) {
        const auto end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return false;
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length) return false;
        buffer.remove(0, end + 4 + length);
        return true;
    }

    bool answerFirst_;
    QTcpServer server_;
};

TEST(PostResend, APostWhoseConnectionDropsAfterItWasReadIsSentOnce) {
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "on a reused connection" : "on a new connection");
        BookThenDropServer server(reused);
        ApiService api("http://127.0.0.1:" + std::to_string(server.port()) + "/api", {});
        if (reused) {
            auto first = pavu_test::await(api.post<Json>("/warm").body(Json{{"n", 0}}).executeRaw());
            ASSERT_TRUE(first.isRight());
            ASSERT_EQ(server.requests, 1);
        }
        const int before = server.requests;
        auto answer = pavu_test::await(
            api.post<Json>("/business/saleOrder/saveForApp").body(Json{{"n", 1}}).executeRaw());
        EXPECT_TRUE(answer.isLeft());  // the answer is lost and told
        // the failure came after every byte the client would send: a resend would have arrived first
        EXPECT_EQ(server.requests - before, 1);
    }
}

}  // namespace
}  // namespace zq_http_kit::testing
