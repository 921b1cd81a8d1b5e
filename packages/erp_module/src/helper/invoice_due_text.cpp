#include "erp_module/src/helper/invoice_due_text.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/string_ext.h"
#include "erp_module/src/infrastructure/entity/invoice_record_entity.h"

#include <cstdint>
#include <string>

namespace erp_module {

namespace {
constexpr int64_t kInvoicePaidNucleus = 4;
}  // namespace

QString invoiceDueText(const InvoiceRecordEntity& row) {
    const auto s = core_module::S::current();
    const bool paid = row.nucleus == kInvoicePaidNucleus;
    const int64_t overdueDays = row.accountPeriodReturnInt.value_or(0);
    if (paid || overdueDays < 1) {
        const std::string dueDate = row.accountPeriodTimeStr.value_or("");
        if (dueDate.empty()) return {};
        return core_module::StringExt::format(s.due_prefix(), QString::fromStdString(dueDate));
    }
    return core_module::StringExt::format(s.overdue_by_days(), QString::number(overdueDays));
}

}  // namespace erp_module
