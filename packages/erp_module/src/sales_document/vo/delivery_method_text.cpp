/*
 * Resolves a delivery method's label through two overloads, where the one taking a description
 * turns to the code lookup only when the description has nothing to show.
 */
#include "erp_module/src/sales_document/vo/delivery_method_text.h"

#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

namespace {

constexpr int64_t kDeliveryMethodDelivery = 1;
constexpr int64_t kDeliveryMethodPickup = 2;

}  // namespace

QString deliveryMethodText(int64_t method) {
    const erp_module::ErpTexts s;
    if (method == kDeliveryMethodDelivery) return s.delivery();
    if (method == kDeliveryMethodPickup) return s.pickup();
    return QStringLiteral("--");
}

QString deliveryMethodText(const std::optional<std::string>& description, std::optional<int64_t> method) {
    // An empty description counts as absent: "" with method 2 gives the pickup text.
    if (description && !description->empty()) return QString::fromStdString(*description);
    return method ? deliveryMethodText(*method) : QStringLiteral("--");
}

}  // namespace erp_module
