#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

// How the server numbers a new ERP document of a numbering module (the module the editors ask
// "/system/numberRule/getNextNumberByModule" for, and the kind of a document saved without a
// number): the module's prefix, the server's day as yyyyMMdd and the day's sequence of at least
// three digits, the first that no kept document carries ("SO20261230001", then "SO20261230002").
// Asking takes no number away: the document that is saved with it does.

// "SO" for "sale_order", "XS" deliveries, "INV" invoices, "RO" receipts, "DB" transfers, "QTRK"
// and "QTCK" stock-in and stock-out, "G" goods; none for a module the server numbers nothing of.
std::optional<std::string> documentNumberPrefix(const std::string& module);

// `time` is the server's "yyyy-MM-dd HH:mm:ss"; `kept` tells whether a kept document carries a number.
std::string nextDocumentNumber(const std::string& prefix, const std::string& time,
                               const std::function<bool(const std::string&)>& kept);

// The same rule without trying every sequence of the day again: each prefix and day remembers the
// sequence it reached, as every one below it is carried (a number is only taken by a document).
// Only a number let go (its document destroyed or renumbered) can open a gap below: `letGo` counts
// those, and when it moved the counting starts over at 1. Safe to share between threads.
class DocumentNumberCounter {
public:
    std::string next(const std::string& prefix, const std::string& time,
                     const std::function<bool(const std::string&)>& kept, std::uint64_t letGo);

private:
    std::mutex mutex;
    std::map<std::string, long long> reached;  // by prefix and day
    std::uint64_t letGoSeen = 0;
};

}  // namespace devserver
