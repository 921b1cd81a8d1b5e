#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/encodable_value.h"
#include "engine/engine_export.h"
#include "engine/method_call.h"

namespace engine {

class MethodResult;

// Our binary encoding of values, method calls and replies (little-endian, sizes as
// variable-length unsigned integers). A reply is either a success envelope (0x00 +
// value) or an error envelope (0x01 + code + message + details); an empty reply means
// "not implemented". Decoding never trusts sizes: malformed bytes decode to nothing.
class ENGINE_EXPORT StandardMethodCodec {
public:
    static const StandardMethodCodec& GetInstance();

    std::vector<uint8_t> EncodeMessage(const EncodableValue& value) const;
    // nullopt for malformed or trailing bytes.
    std::optional<EncodableValue> DecodeMessage(const uint8_t* data, size_t size) const;

    std::vector<uint8_t> EncodeMethodCall(const MethodCall& call) const;
    std::unique_ptr<MethodCall> DecodeMethodCall(const uint8_t* data, size_t size) const;

    std::vector<uint8_t> EncodeSuccessEnvelope(const EncodableValue& result = EncodableValue()) const;
    std::vector<uint8_t> EncodeErrorEnvelope(const std::string& code, const std::string& message = "",
                                             const EncodableValue& details = EncodableValue()) const;

    // Hands a reply to `result`: Success, Error or (for an empty reply) NotImplemented.
    // A malformed reply becomes the error "invalid_reply". False for malformed bytes.
    bool DecodeAndProcessResponseEnvelope(const uint8_t* data, size_t size, MethodResult* result) const;
};

}  // namespace engine
