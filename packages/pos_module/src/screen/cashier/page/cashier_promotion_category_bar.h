#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/cashier/page/chip_fitting.h"
#include "pos_module/src/screen/goods/goods_list_state.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace core_module {
class PavuInputDropMenu;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class GoodsListBloc;

// The chip row above the cashier's grid: first-level categories, or in the promotion view the
// promotion kinds. Chips that do not fit go into a "More" drop-down at the right end.
class CashierPromotionCategoryBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kMoreMenuWidth = 200;
    struct Params {
        ChipTextWidth textWidth;  // default: the application font at 14
    };
    struct Chip {
        QString name;
        QVariant value;  // category id (text) or promotion kind (integer)
    };

    CashierPromotionCategoryBar(GoodsListBloc& bloc, Params params, QWidget* parent = nullptr);
    ~CashierPromotionCategoryBar() override;

    bool promotionView() const { return promotionView_; }
    // The left button: switches between the category and promotion views.
    zu_devora_zar::SingleGestureDetector* viewButton() const { return viewButton_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& chipButtons() const { return chipButtons_; }
    // The chips of the current view, in order, and those the drop-down holds.
    const QList<Chip>& chips() const { return chips_; }
    QList<Chip> moreChips() const { return chips_.mid(shown_); }
    core_module::PavuInputDropMenu* moreMenu() const { return more_; }
    // Builds from a state at once (the bloc's states arrive with the event loop).
    void render(const GoodsListState& state);
    // The same as tapping the chip.
    void choose(const Chip& chip);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void switchView();
    void rebuild();
    QWidget* buildChip(const Chip& chip, bool chosen);
    bool isChosen(const Chip& chip) const;

    GoodsListBloc& bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    GoodsListState state_;
    bool promotionView_ = false;
    QList<Chip> chips_;
    int shown_ = 0;
    QHBoxLayout* row_ = nullptr;
    zu_devora_zar::SingleGestureDetector* viewButton_ = nullptr;
    std::vector<zu_devora_zar::SingleGestureDetector*> chipButtons_;
    core_module::PavuInputDropMenu* more_ = nullptr;
    std::vector<QWidget*> built_;
    int builtWidth_ = -1;
};

}  // namespace pos_module
