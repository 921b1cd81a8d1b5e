// The loopback listener of the desktop sign-ins, over real sockets: routing by method and path,
// the head limit, malformed heads, closing, and that only the loopback address is served.
#include "user_module/src/helper/loopback/loopback_http_server.h"
#include "desktop_sign_in_support.h"

#include <QNetworkInterface>

#include <gtest/gtest.h>

namespace user_module::testing {
namespace {

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("GET", "/apple/callback", [this](const LoopbackRequest& request) {
            seen.push_back(request);
            return LoopbackResponse{200, "text/plain; charset=utf-8", "seen"};
        });
        ASSERT_FALSE(server.listen(0).has_value());
        port = server.port();
    }

    LoopbackHttpServer server;
    quint16 port = 0;
    std::vector<LoopbackRequest> seen;
};

TEST_F(LoopbackHttpServerTest, RoutesByMethodAndPathAndAnswersEverythingElseNotFound) {
    struct Case {
        const char* method;
        const char* target;
        int status;
    };
    const Case cases[] = {
        {"GET", "/apple/callback?state=a", 200},
        {"GET", "/apple/callback", 200},
        {"POST", "/apple/callback?state=a", 404},
        {"HEAD", "/apple/callback", 404},
        {"GET", "/apple/callback/", 404},
        {"GET", "/other?state=a", 404},
        {"GET", "/", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        const auto answer = browserGet(port, c.target, c.method);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.header("connection"), "close");
        EXPECT_EQ(answer.header("content-length").toInt(), answer.body.size());
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LoopbackHttpServerTest, DecodesTheQueryAsABrowserFormQuery) {
    ASSERT_EQ(
        browserGet(port, "/apple/callback?state=a%2Bb&user=%7B%22n%22%3A1%7D&name=J+Doe&empty=&flag&state2=x")
            .status,
        200);
    ASSERT_EQ(seen.size(), 1u);
    const auto& q = seen[0];
    EXPECT_EQ(q.param("state"), QStringLiteral("a+b"));
    EXPECT_EQ(q.param("user"), QStringLiteral("{\"n\":1}"));
    EXPECT_EQ(q.param("name"), QStringLiteral("J Doe"));
    EXPECT_EQ(q.param("empty"), QString());
    EXPECT_EQ(q.param("flag"), QString());
    EXPECT_FALSE(q.param("missing").has_value());
}

TEST_F(LoopbackHttpServerTest, ClosesTheConnectionOnOversizedOrMalformedHeads) {
    const QByteArray longTarget =
        "GET /apple/callback?state=" + QByteArray(LoopbackHttpServer::kMaxHeadBytes, 'a');
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a head over the limit", longTarget + " HTTP/1.1\r\n\r\n"},
        {"a head over the limit that never ends", longTarget + "\r\nX: y\r\n"},
        {"a request line of two parts", "GET /apple/callback\r\n\r\n"},
        {"a target without a leading slash", "GET apple/callback HTTP/1.1\r\n\r\n"},
        {"no HTTP version", "GET /apple/callback FTP/1.0\r\n\r\n"},
        {"a lower-case method", "get /apple/callback HTTP/1.1\r\n\r\n"},
        {"a header line without a colon", "GET /apple/callback HTTP/1.1\r\nbroken header\r\n\r\n"},
        {"binary noise", QByteArray("\x16\x03\x01\x02\x00\r\n\r\n", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = sendRaw(port, c.bytes);
        EXPECT_FALSE(answer.answered);
    }
    EXPECT_TRUE(seen.empty());
    // the listener still serves
    EXPECT_EQ(browserGet(port, "/apple/callback").status, 200);
}

TEST_F(LoopbackHttpServerTest, ListensOnTheLoopbackAddressOnly) {
    QHostAddress other;
    for (const auto& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) other = address;
    }
    if (other.isNull()) GTEST_SKIP() << "this machine has no other address";
    QTcpSocket socket;
    socket.connectToHost(other, port);
    EXPECT_FALSE(socket.waitForConnected(1000));
}

TEST_F(LoopbackHttpServerTest, AClosedListenerRefusesAndItsPortCanBeTakenAgain) {
    server.close(LoopbackHttpServer::CloseMode::graceful);
    EXPECT_FALSE(accepting(port));
    LoopbackHttpServer again;
    EXPECT_FALSE(again.listen(port).has_value());
}

TEST_F(LoopbackHttpServerTest, ATakenPortGivesTheSystemsCause) {
    LoopbackHttpServer second;
    const auto cause = second.listen(port);
    ASSERT_TRUE(cause.has_value());
    EXPECT_FALSE(cause->isEmpty());
}

}  // namespace
}  // namespace user_module::testing
