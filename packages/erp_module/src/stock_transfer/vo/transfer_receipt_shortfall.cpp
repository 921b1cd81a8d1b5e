/*
 * Compares shipped and received quantities line by line and turns the differences into text for
 * the user. transferReceiptShortfalls keeps the lines for which transferLineMissing gives a value,
 * and transferShortfallQuestion formats such a list, one transferShortfallText per entry. No state
 * is kept between calls, and the labels are taken from the current locale at the time of the call.
 */
#include "erp_module/src/stock_transfer/vo/transfer_receipt_shortfall.h"

#include "erp_module/generated/l10n/erp_texts.h"

#include <QStringList>

namespace erp_module {

std::optional<core_module::QuantityElement> transferLineMissing(const OrderGoodsInfoEntity& line) {
    const auto zero = core_module::QuantityElement::from(0);
    const auto shipped = line.outWarehouseNums.value_or(zero);
    const auto received = line.receiptNums.value_or(zero);
    // Two absent quantities both count as 0 and so agree, which keeps a line without figures out
    // of the result.
    if (shipped.value == received.value) return std::nullopt;
    return shipped - received;
}

std::vector<TransferLineShortfall> transferReceiptShortfalls(const std::vector<OrderGoodsInfoEntity>& lines) {
    std::vector<TransferLineShortfall> shortfalls;
    const auto zero = core_module::QuantityElement::from(0);
    for (const auto& line : lines) {
        const auto missing = transferLineMissing(line);
        if (!missing) continue;
        // The test of goodsData must come first, since the name is read through it; an empty name
        // gets the same placeholder as absent goods data.
        const bool named = line.goodsData && !line.goodsData->name.empty();
        shortfalls.push_back(
            {.goodsName = named ? QString::fromStdString(line.goodsData->name) : QStringLiteral("--"),
             .shipped = line.outWarehouseNums.value_or(zero),
             .received = line.receiptNums.value_or(zero),
             .missing = *missing});
    }
    return shortfalls;
}

QString transferShortfallText(const TransferLineShortfall& shortfall) {
    const auto s = erp_module::ErpTexts::current();
    return shortfall.goodsName + QStringLiteral(": ") + s.shipped_quantity() + QLatin1Char(' ') +
           shortfall.shipped.toString() + QStringLiteral(", ") + s.received_quantity() + QLatin1Char(' ') +
           shortfall.received.toString() + QStringLiteral(", ") + s.discrepancy() + QLatin1Char(' ') +
           shortfall.missing.toString();
}

QString transferShortfallQuestion(const std::vector<TransferLineShortfall>& shortfalls) {
    QStringList names;
    QStringList figures;
    for (const auto& shortfall : shortfalls) {
        names << shortfall.goodsName;
        figures << transferShortfallText(shortfall);
    }
    const auto question = erp_module::ErpTexts::current().tip_not_same_received_and_shipped_quantity();
    // The names go in before the figures are appended, so a "%s" inside a goods name in the figure
    // lines stays as it is. replace works in place, hence the copy of the const question.
    return QString(question).replace(QLatin1String("%s"), names.join(QLatin1Char(','))) + QLatin1Char('\n') +
           figures.join(QLatin1Char('\n'));
}

}  // namespace erp_module
