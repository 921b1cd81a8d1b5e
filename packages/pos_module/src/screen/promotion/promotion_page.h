#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/promotion/promotion_parameter.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

class PromotionBloc;
class PromotionDeskLayout;
class PromotionMobileLayout;
struct SerialSelectorQuery;

// The serial selector as the promotion dialogs open it: the chosen lines, or none when closed.
using PromotionSerialPicker =
    std::function<QCoro::Task<std::optional<SkuLines>>(std::shared_ptr<const SerialSelectorQuery>)>;

// What the chooser's layouts ask of their page.
struct PromotionLayoutActions {
    std::function<void()> onConfirm;  // "Confirm" / "Add To Cart"
    std::function<void()> onClose;    // "Cancel" and the close button: no result
    // The serial selector of one item of a promotion.
    std::function<void(std::shared_ptr<const data_module::PromotionAction>,
                       data_module::PromotionBundledItem)>
        chooseSerials;
    std::function<void(const QString&)> toast;
};

// The promotion chooser of one cart line: creates its bloc from the parameter, shows the desktop
// dialog (the mobile sheet on narrow screens) and closes the bloc with itself.
class PromotionPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PromotionsChosen onPromotionsConfirmed;
        PromotionSerialPicker pickSerials;          // default: the serial selector dialog
        std::function<void()> onClose;              // default: the root navigator's pop
        std::function<void(const QString&)> toast;  // default: the shared toast
    };

    PromotionPage(PromotionParameter parameter, Params params, QWidget* parent = nullptr);
    ~PromotionPage() override;

    PromotionBloc& bloc() const { return *bloc_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }
    PromotionDeskLayout* deskLayout() const { return desk_; }
    PromotionMobileLayout* mobileLayout() const { return mobile_; }

    // Hands the chosen promotions, in the order offered and with their items' chosen serials, to
    // the callback and closes; stays with a toast when nothing is chosen or a serial count is off.
    void confirm();
    void close();

private:
    void toast(const QString& text) const;

    Params params_;
    std::unique_ptr<PromotionBloc> bloc_;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
    PromotionDeskLayout* desk_ = nullptr;
    PromotionMobileLayout* mobile_ = nullptr;
    bool done_ = false;
};

// The serial selector of one promotion item: its chosen serials preselected, the excluded ones
// hidden. The returned serials become the item's; choosing them also chooses the promotion.
QCoro::Task<> chooseBundledItemSerials(PromotionBloc* bloc, PromotionSerialPicker picker,
                                       std::shared_ptr<const data_module::PromotionAction> promotion,
                                       data_module::PromotionBundledItem item);

// Shows the chooser as a dialog through the application's navigator.
QCoro::Task<> showPromotionPage(PromotionParameter parameter, PromotionsChosen chosen,
                                PromotionSerialPicker pickSerials);

}  // namespace pos_module
