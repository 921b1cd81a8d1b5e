/*
 * Turns the request rows into a table of names, built on the first call and then shared by
 * reference.
 */
#include "data_module/src/sync_worker/message/sync_message_catalogue.h"

#include "data_module/src/sync_worker/message/sync_message_types.h"

namespace data_module {

const std::vector<SyncRequestInfo>& syncRequestCatalogue() {
// Rows put the handler before the answer, but SyncRequestInfo wants the answer first, so the two
// are swapped here. The answer is variadic so that a type containing commas stays whole.
#define PAVU_CATALOGUE_ROW(family, Message, Handler, ...) {#family, #Message, #__VA_ARGS__, #Handler},
    static const std::vector<SyncRequestInfo> catalogue = {PAVU_SYNC_REQUESTS(PAVU_CATALOGUE_ROW)};
#undef PAVU_CATALOGUE_ROW
    return catalogue;
}

}  // namespace data_module
