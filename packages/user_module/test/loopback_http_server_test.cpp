// The loopback listener of the desktop sign-ins, over real sockets: routing by method and path,
// the head limit, malformed heads, closing, and that only the loopback address is served.
#include "user_module/src/helper/loopback/loopback_http_server.h"
#include "desktop_sign_in_support.h"

#include "tests/support/event_wait.h"

#include <QNetworkInterface>
#include <QTcpServer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

namespace user_module::testing {
namespace {

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which is then read back, so the tests do not depend
    // on a fixed number. listen() returns a cause on failure, so no value means success.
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
    // Gets only the requests that reached the handler. Its size therefore shows whether a request
    // was routed, independently of the status the client saw.
    std::vector<LoopbackRequest> seen;
};

TEST_F(LoopbackHttpServerTest, RoutesByMethodAndPathAndAnswersEverythingElseNotFound) {
    struct Case {
        const char* method;
        const char* target;
        int status;
    };
    // The query plays no part in routing, while the path must match exactly: a trailing slash
    // already makes it another path. HEAD is not treated as GET.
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
    // Of all the cases only the first two reached the handler.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LoopbackHttpServerTest, DecodesTheQueryAsABrowserFormQuery) {
    // The order of decoding matters: "+" must become a blank before the percent codes are
    // resolved. Otherwise "a%2Bb" would first turn into "a+b" and end as "a b".
    ASSERT_EQ(
        browserGet(port, "/apple/callback?state=a%2Bb&user=%7B%22n%22%3A1%7D&name=J+Doe&empty=&flag&state2=x")
            .status,
        200);
    ASSERT_EQ(seen.size(), 1u);
    const auto& q = seen[0];
    EXPECT_EQ(q.param("state"), QStringLiteral("a+b"));
    EXPECT_EQ(q.param("user"), QStringLiteral("{\"n\":1}"));
    EXPECT_EQ(q.param("name"), QStringLiteral("J Doe"));
    // "empty=" and the bare "flag" both count as present with an empty value. An absent parameter
    // would have no value and so would not equal an empty string, as the last check shows for
    // "missing".
    EXPECT_EQ(q.param("empty"), QString());
    EXPECT_EQ(q.param("flag"), QString());
    EXPECT_FALSE(q.param("missing").has_value());
}

TEST_F(LoopbackHttpServerTest, ClosesTheConnectionOnOversizedOrMalformedHeads) {
    // The fixed start is 26 bytes long and the filler alone equals the limit, so this is over the
    // limit before anything is appended.
    const QByteArray longTarget =
        "GET /apple/callback?state=" + QByteArray(LoopbackHttpServer::kMaxHeadBytes, 'a');
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The second case never sends the blank line that ends a head, so the size has to be checked
    // as bytes arrive and not once the head is complete. The last one gives its length of 9
    // explicitly, because it contains a zero byte at which a plain C string would end.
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
        // A malformed head gets no status at all, unlike an unknown path, which is answered with
        // 404.
        EXPECT_FALSE(answer.answered);
    }
    EXPECT_TRUE(seen.empty());
    // the listener still serves
    EXPECT_EQ(browserGet(port, "/apple/callback").status, 200);
}

TEST_F(LoopbackHttpServerTest, ListensOnTheLoopbackAddressOnly) {
    QHostAddress other;
    for (const auto& address : QNetworkInterface::allAddresses()) {
        // Takes any IPv4 address of this machine that is not loopback; with several, the last one
        // stays.
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) other = address;
    }
    if (other.isNull()) GTEST_SKIP() << "this machine has no other address";
    QTcpSocket socket;
    socket.connectToHost(other, port);
    // False covers both a refused connection and one that gets no reply within the second.
    EXPECT_FALSE(socket.waitForConnected(1000));
}

TEST_F(LoopbackHttpServerTest, AClosedListenerRefusesAndItsPortCanBeTakenAgain) {
    server.close(LoopbackHttpServer::CloseMode::graceful);
    EXPECT_FALSE(accepting(port));
    LoopbackHttpServer again;
    // The new listener asks for the very port just closed, so close() must have released it by the
    // time it returns.
    EXPECT_FALSE(again.listen(port).has_value());
}

TEST_F(LoopbackHttpServerTest, ATakenPortGivesTheSystemsCause) {
    LoopbackHttpServer second;
    // The fixture's server still holds this port. The failure comes back as a text for the caller.
    const auto cause = second.listen(port);
    ASSERT_TRUE(cause.has_value());
    EXPECT_FALSE(cause->isEmpty());
}

// Connections that stay idle: opened, never written to.
std::vector<std::unique_ptr<QTcpSocket>> openIdleConnections(quint16 port, int count) {
    // Sockets can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        // Waiting for each connection before opening the next keeps the order of age equal to the
        // order in the vector. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        EXPECT_TRUE(socket->waitForConnected(10000)) << i;
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

bool closedByTheListener(const QTcpSocket& socket) {
    return socket.state() == QAbstractSocket::UnconnectedState;
}

// A flood of idle connections beyond the cap: the oldest are dropped to make room, the redirect is
// still answered while the flood stands and after it went.
TEST(LoopbackHttpServerFloodTest, ConnectionsBeyondTheCapDropTheOldestIdleOnesAndTheRedirectIsAnswered) {
    LoopbackHttpServer::Limits limits;
    // Kept well below the flood of 12, so that 12 - 4 = 8 connections have to go.
    limits.maxConnections = 4;
    limits.idleTimeout = std::chrono::minutes(5);  // only the cap drops connections here
    LoopbackHttpServer server(limits);
    int answered = 0;
    server.route("GET", "/callback", [&answered](const LoopbackRequest&) {
        ++answered;
        return LoopbackResponse{200, "text/plain; charset=utf-8", "signed in"};
    });
    ASSERT_FALSE(server.listen(0).has_value());

    constexpr int kFlood = 12;
    auto flood = openIdleConnections(server.port(), kFlood);
    // the first eight made room for the last four
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        // The vector starts with the oldest, so its first eight must be closed. The client sockets
        // learn of it only while events are processed, hence the waiting loop around this check.
        return std::all_of(flood.begin(), flood.begin() + kFlood - limits.maxConnections,
                           [](const auto& socket) { return closedByTheListener(*socket); });
    }));
    // The four idle connections left fill the cap, so this request itself must push one out to be
    // served.
    const auto during = browserGet(server.port(), "/callback?code=a");
    ASSERT_TRUE(during.answered);
    EXPECT_EQ(during.body, "signed in");

    for (auto& socket : flood) socket->abort();
    flood.clear();
    const auto after = browserGet(server.port(), "/callback?code=b");
    ASSERT_TRUE(after.answered);
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(answered, 2);
}

// A connection that sends nothing, or only part of its request, is dropped after the idle time-out.
TEST(LoopbackHttpServerFloodTest, AnIdleConnectionIsDroppedAfterTheTimeOut) {
    LoopbackHttpServer::Limits limits;
    limits.idleTimeout = std::chrono::milliseconds(50);
    LoopbackHttpServer server(limits);
    server.route("GET", "/callback", [](const LoopbackRequest&) { return LoopbackResponse{}; });
    ASSERT_FALSE(server.listen(0).has_value());
    // The second entry stops in the middle of a header line: having sent something does not exempt
    // a connection from the time-out.
    const QByteArray sent[] = {"", "GET /callback HTTP/1.1\r\nHost: 127"};
    for (const auto& bytes : sent) {
        SCOPED_TRACE(bytes.toStdString());
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(idle.waitForConnected(10000));
        if (!bytes.isEmpty()) idle.write(bytes);
        // Listener and client share this thread, so the loop must keep processing events for the
        // time-out to fire and for the socket to notice the close.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return closedByTheListener(idle); }));
        EXPECT_TRUE(idle.readAll().isEmpty()) << "dropped without an answer";
    }
    // A default response carries status 200, and dropping both connections has not stopped the
    // listener.
    EXPECT_EQ(browserGet(server.port(), "/callback").status, 200);
}

// With no descriptor left, accepting fails and QTcpServer pauses; the listener takes up accepting
// again once descriptors are free, and the redirect is answered.
TEST(LoopbackHttpServerFloodTest, AcceptingResumesAfterTheSystemRefusedAConnection) {
    LoopbackHttpServer::Limits limits;
    // The pause before accepting is tried again, set short so that the test does not wait long.
    limits.acceptRetry = std::chrono::milliseconds(20);
    LoopbackHttpServer server(limits);
    server.route("GET", "/callback", [](const LoopbackRequest&) { return LoopbackResponse{}; });
    ASSERT_FALSE(server.listen(0).has_value());
    // The inner server is a child object of the listener, which gives access to its error signal
    // without a special accessor.
    auto* listener = server.findChild<QTcpServer*>();
    ASSERT_NE(listener, nullptr);
    int refusals = 0;
    QObject::connect(listener, &QTcpServer::acceptError, [&refusals] { ++refusals; });

    // A connection the system completes before the listener accepts it.
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The client's descriptor has to be opened now, since none can be had once the limit is
    // lowered.
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The system completes this connection from the listening queue. No events run in between, so
    // the listener has not accepted it yet and must do so under the lowered limit.
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // open() returns the lowest free number, which is then given back. If 0 to 24 are in use this
    // yields 25, and a limit of 25 allows only numbers up to 24, so the next descriptor is
    // refused.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    // Only the soft limit changes; the hard one is kept, so the old value can be restored without
    // extra rights.
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);  // every number from here on is refused
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The result is stored and asserted only after the limit is restored. An assertion here could
    // leave the test with the whole process still unable to open descriptors.
    const bool refused = pavu_test::spinUntil([&] { return refusals > 0; });
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(refused);

    // This request needs descriptors of its own, so it comes after the restore. It is answered
    // only if the listener has gone back to accepting by itself.
    const auto answer = browserGet(server.port(), "/callback");
    ::close(client);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.status, 200);
}

}  // namespace
}  // namespace user_module::testing
