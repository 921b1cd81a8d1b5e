/*
 * Turns the embedded table files into lookup tables and registers them for the current thread.
 * initializeMessages picks a supported code and hands findGeneratedMessagesFor to the composite
 * lookup, which calls it back for the table. That leads to findExact, which builds each table once
 * per thread.
 */
#include "core_base/generated/intl/messages_all.h"

#include "core_base/generated/intl/locale.h"
#include "core_base/generated/intl/message_lookup.h"
#include "core_base/generated/intl/message_table_reader.h"

#include <QtGlobal>

#include <algorithm>
#include <map>

namespace core_module::intl {

namespace {

std::shared_ptr<const MessageLookup> buildTable(const std::string& locale) {
    const auto data = detail::embeddedTable(locale);
    if (!data) return nullptr;
    auto read = readMessageTable(*data);
    // The order check must pass before a MessageLookup is made, because its search depends on
    // sorted keys.
    if (!read.error) read.error = checkTableOrder(read.rows);
    if (read.error) {
        // the build checks every table, so this is a damaged binary rather than bad input
        qWarning("message table \"%s\" is unusable: %s", locale.c_str(), read.error->c_str());
        return nullptr;
    }
    std::vector<MessageLookup::Row> rows;
    rows.reserve(read.rows.size());
    for (auto& [key, text] : read.rows)
        rows.emplace_back(std::move(key), QString::fromUtf8(text.data(), qsizetype(text.size())));
    return std::make_shared<const MessageLookup>(locale, std::move(rows));
}

bool hasLoader(const std::string& name) {
    const auto& codes = deferredLibraries();
    return std::find(codes.begin(), codes.end(), name) != codes.end();
}

}  // namespace

const std::vector<std::string>& deferredLibraries() {
    static const std::vector<std::string> kCodes{"ar", "en", "fr", "pt", "zh"};
    return kCodes;
}

bool initializeMessages(const std::string& name) {
    // hasLoader only checks the list of codes, so nothing is built here; "pt_BR" ends up as "pt".
    const auto code = verifiedLocale(name, hasLoader);
    if (!code) return false;
    // The result is true even if the table turns out unusable; addLocale then registers nothing
    // and texts stay English.
    installMessageLookup().addLocale(*code, findGeneratedMessagesFor);
    return true;
}

std::shared_ptr<const MessageLookup> findExact(const std::string& name) {
    if (!hasLoader(name)) return nullptr;
    // each execution context builds and keeps its own copy, as it shares nothing
    thread_local std::map<std::string, std::shared_ptr<const MessageLookup>> built;
    const auto it = built.find(name);
    if (it != built.end()) return it->second;
    auto table = buildTable(name);
    // A null result is stored as well, so a table that failed is not parsed again and its warning
    // appears once per thread.
    built.emplace(name, table);
    return table;
}

bool messagesExistFor(const std::string& name) {
    return findExact(name) != nullptr;
}

std::shared_ptr<const MessageLookup> findGeneratedMessagesFor(const std::string& name) {
    // The test builds the tables it tries, so the findExact call after it only reads the stored
    // one.
    const auto match = verifiedLocale(name, messagesExistFor);
    return match ? findExact(*match) : nullptr;
}

}  // namespace core_module::intl
