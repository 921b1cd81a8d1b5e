#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/promotion/related_promotion_bloc.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;
class QStackedLayout;

namespace pos_module {

// The related-promotion dialog, 900 wide: the banner, then a loading indicator or a sideways row
// of option cards (the regular price first, then each bundle and add-on) over Cancel and Confirm.
class RelatedPromotionDeskLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 900;
    static constexpr int kMaxHeight = 660;
    static constexpr int kCardWidth = 263;  // a third of the row

    // onClose: Cancel and the banner's close; the dialog is popped without result.
    RelatedPromotionDeskLayout(RelatedPromotionBloc& bloc, std::function<void()> onClose,
                               QWidget* parent = nullptr);
    ~RelatedPromotionDeskLayout() override;

    void render(const RelatedPromotionState& state);
    QScrollArea* cardRow() const { return scroll_; }

private:
    RelatedPromotionBloc& bloc_;
    std::function<void()> onClose_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QHBoxLayout* cards_ = nullptr;
};

}  // namespace pos_module
