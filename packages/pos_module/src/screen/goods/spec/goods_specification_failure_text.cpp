#include "pos_module/src/screen/goods/spec/goods_specification_failure_text.h"

#include "pos_module/generated/l10n/pos_texts.h"

#include <type_traits>

namespace pos_module {

QString goodsSpecificationFailureText(const data_module::DomainException& failure) {
    const auto texts = pos_module::PosTexts::current();
    return std::visit(
        [&texts](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, data_module::QuantityException>)
                return texts.quantity_must_be_greater_than_zero();
            else  // no SKU answers the choice, or its data cannot make a line
                return texts.the_item_is_off_the_shelves_or_has_been_deleted();
        },
        failure);
}

}  // namespace pos_module
