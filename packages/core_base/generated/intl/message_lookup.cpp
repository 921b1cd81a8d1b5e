/*
 * Keeps the message tables and the default locale of each thread and answers text lookups from
 * them. message() takes the thread's lookup and current locale, the composite picks the table that
 * fits the locale, and the table searches its sorted rows. A miss at any of these stages ends in
 * the English text.
 */
#include "core_base/generated/intl/message_lookup.h"

#include "core_base/generated/intl/locale.h"

#include <algorithm>

namespace core_module::intl {

namespace {

struct ContextState {
    std::unique_ptr<CompositeMessageLookup> lookup;
    std::optional<std::string> defaultLocale;
};

// Built on a thread's first call and destroyed with that thread, so no locking is needed and a new
// thread starts without tables.
ContextState& context() {
    thread_local ContextState state;
    return state;
}

}  // namespace

MessageLookup::MessageLookup(std::string localeName, std::vector<Row> rows)
    : localeName_(std::move(localeName)), rows_(std::move(rows)) {}

// The binary search relies on rows in ascending key order; with unsorted rows it could miss keys
// that are present.
std::optional<QString> MessageLookup::find(std::string_view key) const {
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                     [](const Row& row, std::string_view k) { return row.first < k; });
    if (it == rows_.end() || it->first != key) return std::nullopt;
    return it->second;
}

void CompositeMessageLookup::addLocale(const std::string& name, const TableFinder& find) {
    if (localeExists(name)) return;
    const std::string canonical = canonicalizedLocale(name);
    auto table = find(canonical);
    if (!table) return;
    // Both names share one table, so "en-us" and "en_US" answer alike. If the names are equal, the
    // second assignment just stores the same table again.
    tables_[name] = table;
    tables_[canonical] = std::move(table);
    // a locale that found nothing before may find this table now
    lastLocale_.reset();
    lastTable_.reset();
}

QString CompositeMessageLookup::lookupMessage(const QString& englishText, std::string_view key,
                                              const std::string& locale) {
    if (!lastLocale_ || *lastLocale_ != locale) {
        // If no form of the locale is registered, the locale itself is searched for and misses.
        // The null table is cached too, so later lookups for it skip the search.
        const auto match =
            verifiedLocale(locale, [this](const std::string& n) { return localeExists(n); }).value_or(locale);
        const auto it = tables_.find(match);
        lastTable_ = it == tables_.end() ? nullptr : it->second;
        lastLocale_ = locale;
    }
    if (!lastTable_) return englishText;
    return lastTable_->find(key).value_or(englishText);
}

std::string currentLocale() {
    auto& state = context();
    if (!state.defaultLocale) state.defaultLocale = "en_US";
    return *state.defaultLocale;
}

std::optional<std::string> defaultLocale() {
    return context().defaultLocale;
}

void setDefaultLocale(std::string name) {
    context().defaultLocale = std::move(name);
}

CompositeMessageLookup* messageLookup() {
    return context().lookup.get();
}

CompositeMessageLookup& installMessageLookup() {
    auto& state = context();
    if (!state.lookup) state.lookup = std::make_unique<CompositeMessageLookup>();
    return *state.lookup;
}

QString message(const QString& englishText, std::string_view name) {
    auto* lookup = messageLookup();
    if (!lookup) return englishText;
    return lookup->lookupMessage(englishText, name, currentLocale());
}

}  // namespace core_module::intl
