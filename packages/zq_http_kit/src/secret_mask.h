#pragma once

// What of a request or an answer never reaches a log line: the values of query parameters and of
// members whose names say they hold a credential (keys, tokens, codes, passwords) or a person's
// contact (phones, e-mails), and any text shaped like an e-mail address.

#include "zq_json_kit/src/json_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq_http_kit {

// What stands in a log line for a masked value.
inline constexpr const char* kSecretMask = "******";

// Whether a query parameter of that name carries a secret: its name holds "key", "token",
// "secret", "password", "pwd", "code", "sign", "auth", "ticket" or "session", in any case.
bool isSecretQueryName(std::string_view name);

// The text with the value of every "name=value" of an address query (after '?', '&' or ';')
// whose name is a secret one replaced by the mask; the rest as it was. Works on any text that
// holds addresses: Qt's error texts, traces, paths.
std::string maskedAddressSecrets(std::string text);

// Whether an answer's or a body's member of that name is kept out of the log: a credential
// ("token", "password", "secret" in its name; a text value) or a contact ("phone", "mobile",
// "email", "tel"; a text or a number).
bool isPrivateMember(std::string_view name, const zq_json_kit::Json& value);

// Whether the text is shaped like an e-mail address (something@something.something).
bool looksLikeEmail(std::string_view text);

// The free text (an answer that is no JSON) with every word shaped like an e-mail address and every
// secret query value masked.
std::string maskedFreeText(std::string text);

}  // namespace zq_http_kit
