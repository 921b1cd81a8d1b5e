#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The channel sale orders of "/api/business/saleOrderChannel/": "detail/{id}", "verifyAndBuildOutbound"
// and "pageList". The seed (<seed>/sale_order_channel.json) holds the written details; 45 orders of
// every status are listed, the unwritten ones with generated details, and an id not listed answers a
// detail without "info". "pageList" pages the records newest first ("size" 20 by default) under "data"
// with "total" and "pages", filtered by "orderStatus", the texts "number", "externalNo", "contactName",
// "contactPhone" (contained) and "startDate"/"endDate". Every request without the "X-Internal-Call"
// header (any value, the empty one too) is refused.
// Verification checks the code, stores the verified serials and counts and completes the order.
class ChannelOrderStandIn {
public:
    ChannelOrderStandIn();
    ~ChannelOrderStandIn();
    ChannelOrderStandIn(const ChannelOrderStandIn&) = delete;
    ChannelOrderStandIn& operator=(const ChannelOrderStandIn&) = delete;

    // False for a seed that is not a JSON list; a missing file means no written details.
    bool load(const std::filesystem::path& file);
    // True when the request was one of the channel order endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
