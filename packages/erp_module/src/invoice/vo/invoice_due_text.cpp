/*
 * Chooses the due line of an invoice row. The text asks the same overdue test that callers can use
 * for the colour, so wording and colour agree.
 */
#include "erp_module/src/invoice/vo/invoice_due_text.h"

#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/invoice_record_entity.h"

#include <cstdint>
#include <string>

namespace erp_module {

namespace {
constexpr int64_t kInvoicePaidNucleus = 2;
constexpr int64_t kInvoicePaidNucleusOfOlderServers = 4;
}  // namespace

bool invoiceIsOverdue(const InvoiceRecordEntity& row) {
    const bool paid = row.nucleus == kInvoicePaidNucleus || row.nucleus == kInvoicePaidNucleusOfOlderServers;
    // Missing days count as 0, which is not overdue. An unpaid row with 3 reads as overdue by 3
    // days; with nucleus 2 the same row falls through to its due date.
    return !paid && row.accountPeriodReturnInt.value_or(0) >= 1;
}

QString invoiceDueText(const InvoiceRecordEntity& row) {
    const auto s = erp_module::ErpTexts::current();
    if (invoiceIsOverdue(row))
        return core_module::StringExt::format(s.overdue_by_days(),
                                              QString::number(row.accountPeriodReturnInt.value_or(0)));
    // An absent date and an empty one are treated alike.
    const std::string dueDate = row.accountPeriodTimeStr.value_or("");
    if (dueDate.empty()) return {};
    return core_module::StringExt::format(s.due_prefix(),
                                          core_module::leftToRightRun(QString::fromStdString(dueDate)));
}

}  // namespace erp_module
