#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace httplib {
struct Request;
}  // namespace httplib

namespace devserver {

// The ERP creates booked by their request id: every save of a new ERP document carries a
// "requestId" at the top of its body, kept across the user's retries of that document. A save sent
// again with an id already booked on its path is answered with what was booked and books nothing,
// so a retry after a lost answer gets the one document; the same id with another body is a
// conflict (refused), as a server with idempotency keys answers. Kept across a restart with
// state()/restore().
class ErpRequestLedger {
public:
    using Json = nlohmann::ordered_json;

    // The request id of an ERP save's body; empty for a request that is no ERP save or carries none.
    static std::string requestIdOf(const httplib::Request& req);

    struct Booking {
        std::string answer;
        bool sameBody = true;  // the body booked is the one asked again (read as JSON)
    };
    // What the save with this id on this path was answered, when it was booked, and whether
    // `body` is the body it was booked with.
    std::optional<Booking> booked(const std::string& path, const std::string& requestId,
                                  const std::string& body) const;
    // Books a save's answer (a success only: a refused save may be sent again).
    void book(const std::string& path, const std::string& requestId, const std::string& body,
              const std::string& answer);

    Json state() const;
    void restore(const Json& state);

private:
    mutable std::mutex mutex_;
    struct Kept {
        std::string answer;
        Json body;  // null for a booking kept before bodies were
    };
    std::map<std::pair<std::string, std::string>, Kept> answers_;
};

// Whether a JSON text nests arrays and objects deeper than `limit` (strings skipped), read without
// parsing it: a body nested deeper is refused before anything copies it.
bool jsonNestedDeeperThan(const std::string& text, int limit);

}  // namespace devserver
