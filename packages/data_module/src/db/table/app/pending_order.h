#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// The customer of a waiting order, as far as the upload decides by it.
struct PendingOrderCustomer {
    std::optional<int64_t> id;    // the server's member id
    std::optional<int64_t> dbID;  // the local member row
    std::string name;
};

// One stored order waiting for upload, with the key of the row it was read from: the upload
// deletes that row, whatever the body says about its store. The body stays the text it was stored
// as; only the few fields the upload decides by are read out of it.
struct PendingOrder {
    int64_t rowId = 0;
    std::optional<int64_t> storeId;  // the row's "store_id"
    std::string orderNo;             // the row's "order_no"
    std::string body;                // the row's "meta", a JSON object
    bool hasForm = false;
    std::optional<int64_t> retailerId;
    bool hasServerTime = false;  // a non-empty "serverTime": stamped at checkout
    std::optional<PendingOrderCustomer> customer;
};

}  // namespace data_module
