#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/promotion/related_promotion_bloc.h"

#include <QWidget>

#include <functional>

class QStackedLayout;
class QVBoxLayout;

namespace pos_module {

// The related-promotion dialog on a phone: the banner, then a loading indicator or a list of
// compact option cards (the regular price first) over Cancel and Confirm.
class RelatedPromotionMobileLayout : public QWidget {
    Q_OBJECT
public:
    RelatedPromotionMobileLayout(RelatedPromotionBloc& bloc, std::function<void()> onClose,
                                 QWidget* parent = nullptr);
    ~RelatedPromotionMobileLayout() override;

    void render(const RelatedPromotionState& state);

private:
    RelatedPromotionBloc& bloc_;
    std::function<void()> onClose_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};

}  // namespace pos_module
