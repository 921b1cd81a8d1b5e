#pragma once

// The id a document's create carries so that the server books it once however often it arrives:
// one id per document being made, kept across the user's retries of it (after "busy" or "no
// network" the same document goes out with the same id), a new one only for another document.
// An edit names its document by its own id and carries none.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace erp_module {

// The body's top-level key.
inline constexpr const char* kErpRequestIdKey = "requestId";

class ErpCreateRequestId {
public:
    ErpCreateRequestId();
    const std::string& text() const { return text_; }
    // The id for a save: this one while the document is not yet booked, none for an edit.
    std::optional<std::string> forSave(bool editing) const {
        return editing ? std::nullopt : std::optional<std::string>(text_);
    }

private:
    std::string text_;
};

// The body with "requestId" at its top level when there is one; a body that is no object is left.
nlohmann::ordered_json withRequestId(nlohmann::ordered_json body,
                                     const std::optional<std::string>& requestId);

}  // namespace erp_module
