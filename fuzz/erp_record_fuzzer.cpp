// The ERP converter over outside JSON: documents and their lines read, then encoded as they are
// sent and printed.
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"
#include "fuzz/fuzz_input.h"
#include "zq_json_kit/src/json_depth.h"

namespace {

// Reads the value as T, then encodes the record. The same value goes to each document type in
// turn, and a type that throws is stopped by its own tolerating, so the next one still runs.
template <class T>
void erpRecordRoundTrip(const zq_json_kit::Json& value) {
    pavu_fuzz::tolerating([&] {
        auto read = erp_module::fromJsonAsT<T>(value);
        // Both checks are needed: isRight() says the reading gave no error, but right() may still
        // be empty, and the arrow must not follow it then.
        if (read.isRight() && read.right()) (void)erp_module::erpJsonEncode(read.right()->toJson());
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    erp_module::initErpJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    // A text the parser refuses comes back discarded and stops here, before a converter sees it.
    if (value.is_discarded()) return 0;
    erpRecordRoundTrip<erp_module::TransferStockRecordEntity>(value);
    erpRecordRoundTrip<erp_module::OtherStockOrderDetailEntity>(value);
    erpRecordRoundTrip<erp_module::InvoiceRecordEntity>(value);
    erpRecordRoundTrip<erp_module::ReceivePaymentDetailEntity>(value);
    return 0;
}
