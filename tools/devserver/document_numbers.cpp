#include "tools/devserver/document_numbers.h"

#include <cstdio>
#include <map>

namespace devserver {

std::optional<std::string> documentNumberPrefix(const std::string& module) {
    // the prefixes the seed's documents of each module carry
    static const std::map<std::string, std::string> prefixes = {
        {"sale_order", "SO"},
        {"sale_outbound_order", "XS"},
        {"sale_order_invoice", "INV"},
        {"receipt_order", "RO"},
        {"transfers_order", "DB"},
        {"other_inbound_order", "QTRK"},
        {"other_outbound_order", "QTCK"},
        {"goods", "G"},
    };
    const auto found = prefixes.find(module);
    if (found == prefixes.end()) return std::nullopt;
    return found->second;
}

std::string nextDocumentNumber(const std::string& prefix, const std::string& time,
                               const std::function<bool(const std::string&)>& kept) {
    std::string day;
    for (const char c : time.substr(0, 10))
        if (c != '-') day += c;
    for (long long sequence = 1;; ++sequence) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%03lld", sequence);
        std::string number = prefix + day + digits;
        if (!kept(number)) return number;
    }
}

}  // namespace devserver
