#pragma once

#include <optional>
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

// Why a damaged sale is not sent as it was rebuilt.
enum class SalvageRefusal {
    none,
    shape,     // the damage reaches the body's structure: nothing can be rebuilt from it
    identity,  // its number or request id does not read: a resend could book it twice
    lines,     // a goods line's goods, quantity or total does not read, or the lines don't add up
    payments,  // a payment's amount does not read, or the payments don't add up to what was paid
};

// A damaged body rebuilt from what still reads: each text damaged on the disk (bytes that are no
// text) is left out (a value written null) and named by its path ("/posInfoList/2/data"). It may be
// sent only when what books the sale reads (its number and request id, each line's goods, quantity
// and total, each payment's amount) and the payments add up to the paid amount the form keeps.
struct SalvagedOrderBody {
    std::optional<std::string> body;  // the rebuilt JSON text; none when the shape is damaged
    std::vector<std::string> missing;
    SalvageRefusal refusal = SalvageRefusal::none;
    bool sendable() const { return body && refusal == SalvageRefusal::none; }
};

SalvagedOrderBody salvagedOrderBody(std::string_view body);

// The refusal's word as the sync protocol carries it ("", "shape", "identity", "lines", "payments").
const char* salvageRefusalText(SalvageRefusal refusal);

}  // namespace data_module
