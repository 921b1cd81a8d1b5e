/*
 * Holds the codec's one shared failure function and instantiates the codec for plain types, which
 * have no .cpp of their own to do it.
 */
#include "data_module/src/sync_worker/message/sync_codec_impl.h"

namespace data_module::detail {

// Kept out of the header because it is not a template: defined there, it would be defined again in
// each .cpp that includes it.
void throwSyncFormat(const std::string& wanted, const json::Json& value) {
    throw MessageFormatError("type '" + json::kindName(value) + "' is not a subtype of type '" + wanted +
                             "'");
}

}  // namespace data_module::detail

// The plain results many requests answer.
PAVU_SYNC_CODEC(bool);
PAVU_SYNC_CODEC(int64_t);
PAVU_SYNC_CODEC(std::string);
PAVU_SYNC_CODEC(double);
PAVU_SYNC_CODEC(data_module::JsonValue);
PAVU_SYNC_CODEC(data_module::JsonMap);
PAVU_SYNC_CODEC(std::vector<int64_t>);
PAVU_SYNC_CODEC(std::vector<std::string>);
PAVU_SYNC_CODEC(std::vector<data_module::JsonMap>);
