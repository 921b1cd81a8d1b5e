#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data_module {

// A goods line or a payment of a sale whose stored body no longer parses as a whole, as its own
// part of the text still reads.
struct DamagedOrderLine {
    std::string name;      // the goods name; empty when the line does not tell it (a sale's own
                           // lines name their goods by id)
    std::string goodsId;   // likewise
    std::string quantity;  // as stored
    std::string total;
    bool operator==(const DamagedOrderLine&) const = default;
};
struct DamagedOrderPayment {
    std::string method;  // the payment method's name; empty when the payment does not tell it
    std::string amount;
    bool operator==(const DamagedOrderPayment&) const = default;
};

// What of a damaged body can be read: the list's elements that read whole, in their order up to the
// first that does not, and whether the list read to its end. Nothing is guessed: a damaged element
// ends the list there.
template <class T>
struct DamagedOrderList {
    std::vector<T> read;
    bool whole = false;
    bool operator==(const DamagedOrderList&) const = default;
};

// The goods lines ("posInfoList") of the body text.
DamagedOrderList<DamagedOrderLine> damagedOrderLines(std::string_view body);
// The payments ("settlementList") of the body text.
DamagedOrderList<DamagedOrderPayment> damagedOrderPayments(std::string_view body);

}  // namespace data_module
