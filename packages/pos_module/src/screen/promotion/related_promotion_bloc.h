#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/promotion/promotion_page.h"
#include "pos_module/src/screen/promotion/promotion_state.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace pos_module {

class GoodsRepository;

// The tapped grid item whose related promotions are offered.
struct RelatedPromotionParameter {
    data_module::SkuItem skuItem;
};

struct RelatedPromotionStarted {
    QString toString() const { return QStringLiteral("RelatedPromotionEvent.started()"); }
};
struct RelatedPromotionSelectPromotion {
    std::optional<int64_t> promotionId;  // none: the regular price
    QString toString() const;
};
struct RelatedPromotionFinished {
    QString toString() const { return QStringLiteral("RelatedPromotionEvent.onFinished()"); }
};

using RelatedPromotionEvent =
    std::variant<RelatedPromotionStarted, RelatedPromotionSelectPromotion, RelatedPromotionFinished>;

struct RelatedPromotionState {
    PAVU_STATE(RelatedPromotionState);
    PAVU_FIELD(bool, isLoading) = false;
    PAVU_FIELD(PromotionList, promotions);            // bundles and add-ons only, in the server's order
    PAVU_FIELD(std::optional<int64_t>, promotionId);  // none: the regular price

    // "RelatedPromotionState(isLoading: false, promotions: [...], promotionId: null)"
    QString toString() const;
};

// The related-promotion dialog of a grid item that is another product's bundle or add-on item:
// offers the item at its regular price and every bundle and add-on whose main product the local
// goods data can sell; confirming answers the line to add.
class RelatedPromotionBloc : public core_module::BaseBloc<RelatedPromotionEvent, RelatedPromotionState> {
public:
    struct Options {
        std::function<void(const QString&)> toast;  // default: the shared toast
        PromotionSerialPicker pickSerials;          // default: the serial selector dialog
    };

    explicit RelatedPromotionBloc(RelatedPromotionParameter parameter, Options options = {});

    // Called once with the line to add; the dialog closes with it.
    void setOnFinished(std::function<void(data_module::SkuItem)> onFinished) {
        onFinished_ = std::move(onFinished);
    }
    const RelatedPromotionParameter& parameter() const { return parameter_; }

private:
    QCoro::Task<> onStarted(const RelatedPromotionStarted& event);
    void onSelectPromotion(const RelatedPromotionSelectPromotion& event);
    QCoro::Task<> onFinished(const RelatedPromotionFinished& event);
    void finish(data_module::SkuItem line);

    RelatedPromotionParameter parameter_;
    Options options_;
    std::shared_ptr<GoodsRepository> repository_;
    std::function<void(data_module::SkuItem)> onFinished_;
    bool finished_ = false;
};

}  // namespace pos_module
