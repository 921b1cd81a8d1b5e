/*
 * Makes message ids on first use, so a message whose id is never read costs none.
 */
#include "data_module/src/sync_worker/message/base_message.h"

#include "core_base/src/helper/uuid_text.h"

namespace data_module {

const std::string& BaseMessage::id() const {
    // Copies taken before this first read have no id yet and each make a different one.
    if (!id_) id_ = newMessageId();
    return *id_;
}

std::string newMessageId() {
    return core_module::newUuidText();
}

}  // namespace data_module
