#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/promotion/promotion_page.h"
#include "pos_module/src/screen/promotion/promotion_state.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace pos_module {

class PromotionBloc;

// The promotion chooser as an 800 x 400 dialog: a loading indicator, "No promotion yet", or the
// table of promotions (type, main product, items with their serials, final price, "Buy It") over
// Cancel and Confirm.
class PromotionDeskLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;
    enum class View { loading, empty, table };

    PromotionDeskLayout(PromotionBloc& bloc, PromotionLayoutActions actions, QWidget* parent = nullptr);
    ~PromotionDeskLayout() override;

    View view() const { return view_; }
    // Builds from a state at once (the bloc's states arrive with the event loop).
    void render(const PromotionState& state);
    // The "Buy It" box of a row: the gift rule, the toggle, and the serial selector at once when
    // the promotion, now chosen, has exactly one serial-tracked item.
    void tapBuyIt(const std::shared_ptr<const data_module::PromotionAction>& promotion);

private:
    QWidget* row(const PromotionState& state,
                 const std::shared_ptr<const data_module::PromotionAction>& promotion, bool odd, bool last);
    QWidget* itemsCell(const PromotionState& state,
                       const std::shared_ptr<const data_module::PromotionAction>& promotion);

    PromotionBloc& bloc_;
    PromotionLayoutActions actions_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    View view_ = View::loading;
};

}  // namespace pos_module
