/*
 * Checks that the server's idle wait lets a test count requests whose senders did not stay for an
 * answer. The client helper writes raw HTTP to the loopback port and closes its socket without
 * reading, so nothing on the client side tells when the server has handled it. The test therefore
 * waits on the server first and then reads its record, and does so again after a spell with the
 * network away.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// A client that writes a whole request and is gone at once, as a killed program is.
void sendAndVanish(int port, const std::string& path, const std::string& body) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "POST " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    ::close(fd);
}

TEST(DevServerIdleWait, RequestsOfVanishedClientsAreRecordedWhenItReturns) {
    devserver::DevServer server;
    const int port = server.start();
    ASSERT_GT(port, 0);
    for (int i = 0; i < 20; ++i) sendAndVanish(port, "/api/idle/probe" + std::to_string(i), "{}");
    ASSERT_TRUE(server.waitUntilIdle());
    EXPECT_EQ(server.requests().size(), 20u);

    // with the network away nothing is open, and the wait answers at once
    ASSERT_TRUE(server.setNetworkAway(true));
    EXPECT_TRUE(server.waitUntilIdle());
    ASSERT_TRUE(server.setNetworkAway(false));
    sendAndVanish(port, "/api/idle/after", "{}");
    ASSERT_TRUE(server.waitUntilIdle());
    // 20 + 1: the record still holds the first round's requests, so this is a running total.
    EXPECT_EQ(server.requests().size(), 21u);
}

}  // namespace
