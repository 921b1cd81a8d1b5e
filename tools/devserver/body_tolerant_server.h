#pragma once

#include <httplib.h>

namespace devserver {

// The request header that carries a request's own method when the server saw it as a POST.
inline constexpr const char* kDevMethodHeader = "X-Dev-Method";

// An httplib server that also reads the body of a GET (or any method the library reads no body
// for): such a request reaches the handlers as a POST carrying its own method in
// kDevMethodHeader. Without this the unread body would be taken for the next request of the
// connection. Chunked bodies of those methods are passed on as they came.
class BodyTolerantServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace devserver
