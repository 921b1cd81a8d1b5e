// A stored print template's text, decoded as a print action decodes it and written back.
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/pdf/print_template_source.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    erp_module::initErpJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = erp_module::decodePrintTemplate(pavu_fuzz::textOf(data, size));
    if (decoded.isRight())
        pavu_fuzz::tolerating([&] { (void)erp_module::erpJsonEncode(decoded.right().toJson()); });
    return 0;
}
