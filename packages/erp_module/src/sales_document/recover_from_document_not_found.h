#pragma once

#include <QStringList>

namespace zq_http_kit {
struct APIError;
}

namespace erp_module {

enum class DocumentModule { salesOrder, deliveryOrder, invoice, receivePayment };

// The server's code of a document that no longer exists.
inline constexpr const char* kDocumentNotFoundCode = "400000361";

// The pages that show or edit one sales document: the four details, then the four editors.
const QStringList& documentRouteNames();
// The four detail pages.
const QStringList& documentDetailRouteNames();

// Whether the top of the stack (bottom first) is a document page opened over a document's
// detail page; false for fewer than two names.
bool isDocumentOpenedFromDetail(const QStringList& routeNames);

// For a missing document: shows the message, refreshes the kind's list and leaves the document's
// page (only the top page when it was opened from a document's detail, else back to the kind's
// list or the dashboard); true then. Any other error: nothing, false.
bool recoverFromDocumentNotFound(const zq_http_kit::APIError& error, DocumentModule module);

}  // namespace erp_module
