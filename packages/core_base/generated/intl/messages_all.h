#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core_module::intl {

class MessageLookup;

// The locales that have a table in the program, in this order.
const std::vector<std::string>& deferredLibraries();

// Registers the table of the locale that name matches (see verifiedLocale) with this
// execution context's lookup, installing the lookup first when needed. False, and
// nothing registered, when name matches no locale. Completes at once.
bool initializeMessages(const std::string& name);

// The table of exactly "ar", "en", "fr", "pt" or "zh", built on first use in this
// execution context; null for any other name or a table that the program lacks.
std::shared_ptr<const MessageLookup> findExact(const std::string& name);

bool messagesExistFor(const std::string& name);

// findExact of the first form of name that has a table; null when none has.
std::shared_ptr<const MessageLookup> findGeneratedMessagesFor(const std::string& name);

namespace detail {
// The table files compiled into the program (generated at build time).
std::optional<std::string_view> embeddedTable(std::string_view locale);
}  // namespace detail

}  // namespace core_module::intl
