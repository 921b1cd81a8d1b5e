// The checkout record a killed sale leaves on disk, read back as the next start reads it.
#include "fuzz/fuzz_input.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    if (value.is_discarded()) return 0;
    pavu_fuzz::tolerating([&] {
        if (const auto record = pos_module::CheckoutRecord::fromJson(value))
            (void)zq_json_kit::compactJsonText(record->toJson());
    });
    return 0;
}
