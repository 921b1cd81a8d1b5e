#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core_module::intl {

// The message table of one language: key to text, in ascending key order. Made once
// per execution context and never changed afterwards.
class MessageLookup {
public:
    using Row = std::pair<std::string, QString>;

    // rows must be in strictly ascending key order (the build checks every table file).
    MessageLookup(std::string localeName, std::vector<Row> rows);

    const std::string& localeName() const { return localeName_; }
    const std::vector<Row>& messages() const { return rows_; }

    // The stored text, an empty one included; nothing when the key is not in the table.
    std::optional<QString> find(std::string_view key) const;

private:
    std::string localeName_;
    std::vector<Row> rows_;
};

using TableFinder = std::function<std::shared_ptr<const MessageLookup>(const std::string&)>;

// The registry of the tables of one execution context, with a one-entry cache of the
// last locale asked for and the table found for it.
class CompositeMessageLookup {
public:
    bool localeExists(const std::string& name) const { return tables_.count(name) != 0; }

    // Registers the table that find gives for the canonical form of name, under both
    // name and its canonical form. A name already registered is left alone.
    void addLocale(const std::string& name, const TableFinder& find);

    // The text of key in the table for locale, or englishText when there is no such
    // table or it lacks the key.
    QString lookupMessage(const QString& englishText, std::string_view key, const std::string& locale);

private:
    std::map<std::string, std::shared_ptr<const MessageLookup>> tables_;
    std::optional<std::string> lastLocale_;
    std::shared_ptr<const MessageLookup> lastTable_;
};

// State of the current execution context (thread); contexts share none of it.

// The locale texts are looked up in; "en_US" when none was set, which then sticks.
std::string currentLocale();
std::optional<std::string> defaultLocale();
void setDefaultLocale(std::string name);

// Null until the first registration installs the composite lookup; until then every
// lookup answers with the English text.
CompositeMessageLookup* messageLookup();
CompositeMessageLookup& installMessageLookup();

// What every getter calls: the text of name in the current locale, englishText failing that.
QString message(const QString& englishText, std::string_view name);

}  // namespace core_module::intl
