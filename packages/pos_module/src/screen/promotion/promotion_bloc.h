#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/promotion/promotion_parameter.h"
#include "pos_module/src/screen/promotion/promotion_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pos_module {

class GoodsRepository;

// The promotion chooser of one cart line: loads the line's promotions with their items' tax data,
// restores the line's current promotion as the choice, and keeps the choice of promotions and of
// the serial numbers of their items.
class PromotionBloc : public core_module::BaseBloc<PromotionEvent, PromotionState> {
public:
    struct Options {
        std::function<void(const QString&)> toast;  // default: the shared toast
    };

    explicit PromotionBloc(PromotionParameter parameter, Options options = {});

    const PromotionParameter& parameter() const { return parameter_; }

    // The new choice after the promotion was tapped: one at a time on a serial-tracked line.
    static std::vector<int64_t> toggledSelection(const PromotionState& state, int64_t promotionId,
                                                 bool singleChoice);
    // The refusal text when the promotion may not be chosen on the line: a gift on a serial-tracked
    // line below the gift's quantity.
    static std::optional<QString> giftRefusal(const PromotionParameter& parameter,
                                              const data_module::PromotionAction& promotion);

private:
    QCoro::Task<> initial(const PromotionInitialEvent& event);
    void onToggleSelectStatus(const PromotionToggleSelectStatus& event);
    void onSelectSerial(const PromotionSelectSerialEvent& event);
    void onRemoveSerial(const PromotionRemoveSerialEvent& event);

    PromotionParameter parameter_;
    Options options_;
    std::shared_ptr<GoodsRepository> repository_;
};

}  // namespace pos_module
