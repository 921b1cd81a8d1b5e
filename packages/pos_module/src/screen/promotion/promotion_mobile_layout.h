#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/promotion/promotion_page.h"
#include "pos_module/src/screen/promotion/promotion_state.h"

#include <QWidget>

#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace pos_module {

class PromotionBloc;

namespace detail {
class PromotionMobileCard;
}

// The promotion chooser as a bottom sheet ("Promotions"): a loading indicator, the empty view, or
// one card per promotion with its items and their serials over Cancel and "Add To Cart". A chosen
// card carries the painted corner mark. It never opens the serial selector by itself.
class PromotionMobileLayout : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, empty, list };

    PromotionMobileLayout(PromotionBloc& bloc, PromotionLayoutActions actions, QWidget* parent = nullptr);
    ~PromotionMobileLayout() override;

    View view() const { return view_; }
    void render(const PromotionState& state);
    // A card's tap: the gift rule, then the toggle.
    void tapCard(const std::shared_ptr<const data_module::PromotionAction>& promotion);
    const std::vector<detail::PromotionMobileCard*>& cards() const { return cards_; }
    // How many times a corner mark was repainted for a new painter.
    int cornerRepaints() const { return cornerRepaints_; }

private:
    PromotionBloc& bloc_;
    PromotionLayoutActions actions_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<detail::PromotionMobileCard*> cards_;
    PromotionList shownPromotions_;
    View view_ = View::loading;
    int cornerRepaints_ = 0;
};

namespace detail {

// One promotion of the mobile chooser; its frame and corner mark stay while the choice changes.
class PromotionMobileCard : public QWidget {
    Q_OBJECT
public:
    PromotionMobileCard(std::shared_ptr<const data_module::PromotionAction> promotion,
                        PromotionLayoutActions actions, std::function<void()> onTap,
                        QWidget* parent = nullptr);

    const std::shared_ptr<const data_module::PromotionAction>& promotion() const { return promotion_; }
    bool isChosen() const { return chosen_; }
    QWidget* corner() const { return corner_; }
    // Marks the card and lists its items' serials; answers whether the corner mark repainted.
    bool apply(const PromotionState& state, PromotionBloc& bloc);
    bool tap();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<const data_module::PromotionAction> promotion_;
    PromotionLayoutActions actions_;
    QWidget* frame_ = nullptr;
    QVBoxLayout* items_ = nullptr;
    QWidget* corner_ = nullptr;
    QWidget* tapArea_ = nullptr;
    bool chosen_ = false;
};

}  // namespace detail

}  // namespace pos_module
