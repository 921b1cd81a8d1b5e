#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>

namespace erp_module {

// An event's text as a template argument.
template <std::size_t N>
struct ErpEventName {
    constexpr ErpEventName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// An event that carries nothing: two of one kind are equal and its text is its name, so a bloc
// declares one in a line:
//   using InvoiceDetailLoadData = ErpNamedEvent<"InvoiceDetailEvent.loadData()">;
template <ErpEventName Name>
struct ErpNamedEvent {
    bool operator==(const ErpNamedEvent&) const = default;
    QString toString() const { return QString::fromUtf8(Name.chars); }
};

}  // namespace erp_module
