#pragma once

// How values cross between the contexts: every message, event and result is written to JSON on
// one side and rebuilt on the other. Light on purpose; the definitions are in sync_codec_impl.h
// and each type's .cpp instantiates them once with PAVU_SYNC_CODEC(Type).

#include "data_module/generated/json/json_value.h"

#include <stdexcept>
#include <string>

namespace data_module {

// Fields or data that do not read as the type they are declared to be.
class MessageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value as JSON; an absent optional gives null.
template <class T>
JsonValue writeSyncValue(const T& value);

// The value rebuilt from JSON; throws MessageFormatError when it does not read as T.
template <class T>
T readSyncValue(const JsonValue& value);

}  // namespace data_module
