/*
 * Builds document numbers from a prefix, a day and a sequence, trying sequences upward until the
 * caller's kept test says one is free. nextDocumentNumber() starts at 1 on each call, while
 * DocumentNumberCounter resumes where it last stopped for that prefix and day.
 */
#include "tools/devserver/document_numbers.h"

#include <cstdio>

namespace devserver {

namespace {

std::string documentNumberDay(const std::string& time) {
    std::string day;
    // "2026-12-30 08:15:00" gives "20261230".
    for (const char c : time.substr(0, 10))
        if (c != '-') day += c;
    return day;
}

std::string documentNumberOf(const std::string& prefixAndDay, long long sequence) {
    char digits[24];
    // Three is a minimum width: 7 gives "007" and 1000 stays "1000".
    std::snprintf(digits, sizeof digits, "%03lld", sequence);
    return prefixAndDay + digits;
}

// The first sequence from `from` on that no kept document carries.
long long firstFreeSequence(const std::string& prefixAndDay, long long from,
                            const std::function<bool(const std::string&)>& kept) {
    long long sequence = from;
    while (kept(documentNumberOf(prefixAndDay, sequence))) ++sequence;
    return sequence;
}

}  // namespace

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
    const std::string prefixAndDay = prefix + documentNumberDay(time);
    return documentNumberOf(prefixAndDay, firstFreeSequence(prefixAndDay, 1, kept));
}

std::string DocumentNumberCounter::next(const std::string& prefix, const std::string& time,
                                        const std::function<bool(const std::string&)>& kept,
                                        std::uint64_t letGo) {
    const std::string prefixAndDay = prefix + documentNumberDay(time);
    std::lock_guard lock(mutex);
    // A freed number may lie below any remembered sequence, so all prefixes and days start over.
    if (letGo != letGoSeen) {
        reached.clear();
        letGoSeen = letGo;
    }
    auto& sequence = reached.try_emplace(prefixAndDay, 1).first->second;
    // Stores the free sequence itself, not the one after: with 001 and 002 carried it stays 3
    // until a document takes 003. The mutex is held while kept runs, so kept must not call next()
    // on this counter.
    sequence = firstFreeSequence(prefixAndDay, sequence, kept);
    return documentNumberOf(prefixAndDay, sequence);
}

}  // namespace devserver
