#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {
struct ReceiptEntity;

// Receipt print templates of the companies.
class ReceiptTable : public zq_database_kit::NamedTable<ReceiptTable> {
public:
    static constexpr std::string_view kName = "receipt";
    static const std::string_view kCreateSql;

    // Not guarded: the company's refund (template_type 0) or sale (1) template; none without a row
    // or with an empty meta. A meta that is not JSON throws.
    std::optional<ReceiptEntity> queryTemplate(const std::string& companyId, bool isRefund);
    // Not guarded: stores the company's refund (isRefund) or sale template as its JSON text in
    // meta, over the row of that type when there is one; one row per company and type.
    void saveTemplate(const std::string& companyId, const ReceiptEntity& receipt, bool isRefund);
};

}  // namespace data_module
