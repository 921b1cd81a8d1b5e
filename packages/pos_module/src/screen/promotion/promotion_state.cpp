/*
 * Answers three questions about a promotion chooser's state: whether a promotion is chosen, which
 * serial numbers one item may not offer, and how the state reads as text. The serial answer joins
 * the choices held in the state with the carts of the CartDataManager found through DI, so it is
 * worked out anew on each call and follows the carts as they change. Neither the state nor the
 * carts are modified.
 */
#include "pos_module/src/screen/promotion/promotion_state.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/manager/cart_data_manager.h"

#include <QStringList>

#include <algorithm>

namespace pos_module {
namespace {

// Kinds without a case of their own leave the switch and get the general name, so a newly added
// kind still prints something.
const char* promotionStateKindName(data_module::PromotionKind kind) {
    switch (kind) {
        case data_module::PromotionKind::priceDrop:
            return "PromotionPriceDrop";
        case data_module::PromotionKind::gift:
            return "PromotionGift";
        case data_module::PromotionKind::addOn:
            return "PromotionAddOn";
        case data_module::PromotionKind::bundle:
            return "PromotionBundle";
        case data_module::PromotionKind::presale:
            return "PromotionPresale";
    }
    return "PromotionAction";
}

// The texts A1 and A2 become "[A1, A2]"; an empty list becomes "[]".
QString promotionStateTexts(const std::vector<std::string>& texts) {
    QStringList parts;
    for (const auto& text : texts) parts << QString::fromStdString(text);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void promotionStateAppend(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

bool PromotionState::isSelected(int64_t promotionId) const {
    return std::find(selectedPromotions.begin(), selectedPromotions.end(), promotionId) !=
           selectedPromotions.end();
}

// The parts are appended in turn without removing duplicates, so a serial number can appear more
// than once. Use the result for membership tests, not for counting.
std::vector<std::string> PromotionState::excludedSerials(int64_t itemId, const std::string& lineUuid) const {
    std::vector<std::string> excluded;
    for (const auto& [id, serials] : selectedSerials)
        if (id != itemId) promotionStateAppend(excluded, serials);
    const auto carts = core_module::DI::tryGet<CartDataManager>();
    // Without a registered cart manager only the choices made here for the other items count.
    if (!carts) return excluded;
    const auto& current = carts->currentCart();
    for (const auto& cart : carts->carts())
        if (cart.uuid != current.uuid) promotionStateAppend(excluded, cart.usedSerialNumbers());
    for (const auto& line : current.items) {
        if (line.uuid == lineUuid) continue;
        promotionStateAppend(excluded, line.serials);
        promotionStateAppend(excluded, promotionSerials(line));
    }
    // The edited line was skipped above together with its promotion items. Only its own serials
    // are added now, so those its promotion items already hold are not excluded on that account.
    for (const auto& line : current.items)
        if (line.uuid == lineUuid) {
            promotionStateAppend(excluded, line.serials);
            break;
        }
    return excluded;
}

QString PromotionState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const std::shared_ptr<const data_module::PromotionAction>& promotion) {
                       return promotion ? QStringLiteral("Instance of '%1'")
                                              .arg(QLatin1String(promotionStateKindName(promotion->kind())))
                                        : QStringLiteral("null");
                   },
                   [](const PromotionItemSerials& serials) {
                       QStringList entries;
                       for (const auto& [id, numbers] : serials)
                           entries << QString::number(id) + QStringLiteral(": ") +
                                          promotionStateTexts(numbers);
                       return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
                   }});
}

}  // namespace pos_module
