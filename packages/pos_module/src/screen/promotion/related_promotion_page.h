#pragma once

#include "pos_module/src/screen/promotion/related_promotion_bloc.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

class RelatedPromotionDeskLayout;
class RelatedPromotionMobileLayout;

// What the related-promotion dialog closes with when the cashier confirms.
struct RelatedPromotionResult {
    data_module::SkuItem line;
};

// The related-promotion page: creates its bloc for the tapped item, shows the desktop dialog (the
// mobile one on narrow screens) and closes the bloc with itself.
class RelatedPromotionPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        // The line to add, or none when closed. Default: the root navigator's pop.
        std::function<void(std::optional<data_module::SkuItem>)> onDone;
        RelatedPromotionBloc::Options bloc;
    };

    RelatedPromotionPage(RelatedPromotionParameter parameter, Params params, QWidget* parent = nullptr);
    ~RelatedPromotionPage() override;

    RelatedPromotionBloc& bloc() const { return *bloc_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }
    RelatedPromotionDeskLayout* deskLayout() const { return desk_; }
    RelatedPromotionMobileLayout* mobileLayout() const { return mobile_; }

private:
    void done(std::optional<data_module::SkuItem> line);

    Params params_;
    std::unique_ptr<RelatedPromotionBloc> bloc_;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
    RelatedPromotionDeskLayout* desk_ = nullptr;
    RelatedPromotionMobileLayout* mobile_ = nullptr;
    bool done_ = false;
};

// Opens the dialog through the application's navigator; completes with the line to add, or none.
QCoro::Task<std::optional<data_module::SkuItem>> showRelatedPromotionPage(data_module::SkuItem item,
                                                                          PromotionSerialPicker pickSerials);

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::RelatedPromotionResult)
