#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace devserver {

// A kept document by its kind ("saleOrder") and id.
struct DocumentKey {
    std::string kind;
    int64_t id = 0;
    bool operator==(const DocumentKey&) const = default;
};

struct DocumentKeyHash {
    std::size_t operator()(const DocumentKey& key) const;
};

// What the ERP documents store finds without walking every kept document. The store keeps its
// documents in one list, in the order they were first kept; the index holds, by their places in
// that list: each document by kind and id, the documents of each kind and of each kind's customer, the
// documents whose lines were made from a document (their relations), each kind's documents by their
// time, and how many documents carry each number.
class DocumentIndex {
public:
    // What a document brings to the index besides its place.
    struct Entry {
        std::string number;                 // none: ""
        std::vector<DocumentKey> madeFrom;  // its lines' relations, as they name their sources
        std::optional<int64_t> customer;    // the customer it is for, when it names one
        std::string time;                   // its time as "yyyy-MM-dd HH:mm:ss"; none: ""
    };

    // The document at `place` was kept or changed: its former entry gives way to this one.
    void keep(const DocumentKey& key, std::size_t place, Entry entry);
    // Forgets every document (the list is indexed again from its first place on).
    void clear();
    // How many places are indexed.
    std::size_t size() const { return entries.size(); }

    // The first place of a kept document.
    std::optional<std::size_t> placeOf(const DocumentKey& key) const;
    // The places of the documents of a kind, in the list's order.
    const std::vector<std::size_t>& placesOf(const std::string& kind) const;
    // The places of the documents with a line made from `source`, in the list's order.
    const std::vector<std::size_t>& madeFrom(const DocumentKey& source) const;
    // The places of the documents of a kind for a customer, in the list's order.
    const std::vector<std::size_t>& forCustomer(const std::string& kind, int64_t customer) const;
    // The places of the documents of a kind timed from `from` to `to` (both inclusive; "" leaves
    // that side open), in the list's order: a date range reads only its part of the kind.
    std::vector<std::size_t> timedBetween(const std::string& kind, const std::string& from,
                                          const std::string& to) const;
    bool carries(const std::string& number) const;
    // How many times a number stopped being carried (its document renumbered or forgotten).
    std::uint64_t numbersLetGo() const { return letGo; }

private:
    void carry(const std::string& number);
    void letGoOf(const std::string& number);

    std::vector<std::optional<Entry>> entries;  // by place
    std::unordered_map<DocumentKey, std::size_t, DocumentKeyHash> places;
    std::unordered_map<std::string, std::vector<std::size_t>> byKind;
    std::unordered_map<DocumentKey, std::vector<std::size_t>, DocumentKeyHash> children;
    std::unordered_map<DocumentKey, std::vector<std::size_t>, DocumentKeyHash> customers;  // (kind, customer)
    std::unordered_map<std::string, std::set<std::pair<std::string, std::size_t>>> byTime;  // (time, place)
    std::unordered_map<std::string, int> numbers;  // how many documents carry each
    std::uint64_t letGo = 0;
};

}  // namespace devserver
