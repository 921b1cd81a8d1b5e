#include "data_module/src/sync_worker/message/base_message.h"

#include <QUuid>

namespace data_module {

const std::string& BaseMessage::id() const {
    if (!id_) id_ = newMessageId();
    return *id_;
}

std::string newMessageId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

}  // namespace data_module
