/*
 * Keeps several lookup tables over one list of documents, each holding positions in that list.
 * Entries come in through keep(), which takes the position's former entry out of the tables, files
 * the new one and stores it for the next replacement. The list lookups give ascending positions,
 * while the number counts feed carries() and numbersLetGo(). Nothing here locks, so callers guard
 * it themselves.
 */
#include "tools/devserver/document_index.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace devserver {

namespace {

// Lookups that find nothing return a reference to this one empty list, so a const query neither
// inserts a key nor returns a reference to a temporary.
const std::vector<std::size_t> kNoPlaces;

// Adds `place` to a list kept in ascending order, once.
void addPlace(std::vector<std::size_t>& list, std::size_t place) {
    const auto at = std::lower_bound(list.begin(), list.end(), place);
    // A document with two lines from the same source arrives here twice with one place and must be
    // listed once.
    if (at == list.end() || *at != place) list.insert(at, place);
}

void removePlace(std::vector<std::size_t>& list, std::size_t place) {
    const auto at = std::lower_bound(list.begin(), list.end(), place);
    if (at != list.end() && *at == place) list.erase(at);
}

}  // namespace

std::size_t DocumentKeyHash::operator()(const DocumentKey& key) const {
    return std::hash<std::string>()(key.kind) * 31 + std::hash<int64_t>()(key.id);
}

void DocumentIndex::keep(const DocumentKey& key, std::size_t place, Entry entry) {
    if (place >= entries.size()) entries.resize(place + 1);
    carry(entry.number);  // first: a number kept as it was is not let go
    if (auto& former = entries[place]) {
        // Removal goes by the former entry's values, since the new entry may name other sources,
        // customer or time.
        for (const auto& source : former->madeFrom)
            if (const auto found = children.find(source); found != children.end())
                removePlace(found->second, place);
        letGoOf(former->number);
        if (former->customer)
            if (const auto found = customers.find({key.kind, *former->customer}); found != customers.end())
                removePlace(found->second, place);
        if (!former->time.empty())
            if (const auto found = byTime.find(key.kind); found != byTime.end())
                found->second.erase({former->time, place});
    } else {
        places.try_emplace(key, place);
        addPlace(byKind[key.kind], place);
    }
    for (const auto& source : entry.madeFrom) addPlace(children[source], place);
    if (entry.customer) addPlace(customers[{key.kind, *entry.customer}], place);
    if (!entry.time.empty()) byTime[key.kind].insert({entry.time, place});
    entries[place] = std::move(entry);
}

void DocumentIndex::clear() {
    // One step however many numbers go: DocumentNumberCounter only compares the count for change.
    if (!numbers.empty()) ++letGo;
    entries.clear();
    places.clear();
    byKind.clear();
    children.clear();
    customers.clear();
    byTime.clear();
    numbers.clear();
}

std::optional<std::size_t> DocumentIndex::placeOf(const DocumentKey& key) const {
    const auto found = places.find(key);
    if (found == places.end()) return std::nullopt;
    return found->second;
}

const std::vector<std::size_t>& DocumentIndex::placesOf(const std::string& kind) const {
    const auto found = byKind.find(kind);
    return found == byKind.end() ? kNoPlaces : found->second;
}

const std::vector<std::size_t>& DocumentIndex::madeFrom(const DocumentKey& source) const {
    const auto found = children.find(source);
    return found == children.end() ? kNoPlaces : found->second;
}

const std::vector<std::size_t>& DocumentIndex::forCustomer(const std::string& kind, int64_t customer) const {
    const auto found = customers.find({kind, customer});
    return found == customers.end() ? kNoPlaces : found->second;
}

std::vector<std::size_t> DocumentIndex::timedBetween(const std::string& kind, const std::string& from,
                                                     const std::string& to) const {
    std::vector<std::size_t> found;
    const auto timed = byTime.find(kind);
    // An inverted range must stop here, as its start could lie past last and the loop would miss
    // its end.
    if (timed == byTime.end() || (!to.empty() && from > to)) return found;
    const auto& times = timed->second;
    // Times compare as text, which is time order in this fixed-width format. Pairing the bound
    // with the largest place takes in every document timed exactly then.
    const auto last =
        to.empty() ? times.end() : times.upper_bound({to, std::numeric_limits<std::size_t>::max()});
    for (auto at = times.lower_bound({from, 0}); at != last; ++at) found.push_back(at->second);
    // The set runs by time, while callers expect list order.
    std::sort(found.begin(), found.end());
    return found;
}

bool DocumentIndex::carries(const std::string& number) const {
    const auto found = numbers.find(number);
    return found != numbers.end() && found->second > 0;
}

void DocumentIndex::carry(const std::string& number) {
    if (!number.empty()) ++numbers[number];
}

void DocumentIndex::letGoOf(const std::string& number) {
    if (number.empty()) return;
    const auto found = numbers.find(number);
    if (found == numbers.end()) return;
    // With two documents on one number, dropping the first leaves a count of 1 and letGo unmoved.
    if (--found->second <= 0) {
        numbers.erase(found);
        ++letGo;
    }
}

}  // namespace devserver
