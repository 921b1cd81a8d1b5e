#pragma once

#include <string_view>

namespace zq_http_kit {

// Declaration order is part of the contract (the index is what gets stored and compared).
enum class HttpMethod { connect, head, options, patch, trace, get, post, put, delete_ };

// The verb sent on the wire.
std::string_view name(HttpMethod method);

}  // namespace zq_http_kit
