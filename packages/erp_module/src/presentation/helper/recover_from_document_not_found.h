#pragma once

namespace zq_http_kit {
struct APIError;
}

namespace erp_module {

enum class DocumentModule { salesOrder, deliveryOrder, invoice, receivePayment };

// The server's code of a document that no longer exists.
inline constexpr const char* kDocumentNotFoundCode = "400000361";

// For a missing document: shows the message, refreshes the kind's list and leaves the document's
// page; true then. Any other error: nothing, false.
bool recoverFromDocumentNotFound(const zq_http_kit::APIError& error, DocumentModule module);

}  // namespace erp_module
