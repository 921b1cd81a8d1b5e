#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/redemption/redemption_bloc.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;

namespace core_module {
class PavuSearchBar;
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
class PavuBarcodeScanner;
}  // namespace core_module

namespace pos_module {

// One redeemable goods: its picture, name, struck-through price, points and the Redeem button.
class RedemptionItemCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 111;

    RedemptionItemCard(const data_module::GoodsEntity& goods, bool enabled, std::function<void()> onRedeem,
                       QWidget* parent = nullptr);
    QLabel* nameLabel() const { return name_; }
    QLabel* priceLabel() const { return price_; }
    QLabel* pointsLabel() const { return points_; }
    QWidget* redeemButton() const { return redeem_; }
    // The goods' picture from its main image, the placeholder without one.
    QWidget* picture() const { return picture_; }
    bool isRedeemEnabled() const { return enabled_; }

private:
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLabel* points_ = nullptr;
    QWidget* redeem_ = nullptr;
    QWidget* picture_ = nullptr;
    bool enabled_ = false;
};

// The goods list: the search bar with reload and Records, the grid of cards (or its loading,
// failure or empty view) and the pager, all inside the wedge scanner.
class RedemptionDeskLayout : public QWidget {
    Q_OBJECT
public:
    // `canGoBack`: another page or a dialog lies over the screen (scans are ignored then).
    RedemptionDeskLayout(RedemptionBloc& bloc, std::function<void()> onRecords,
                         std::function<bool()> canGoBack, QWidget* parent = nullptr);
    ~RedemptionDeskLayout() override;

    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* reloadButton() const { return reload_; }
    QWidget* recordsButton() const { return records_; }
    core_module::PavuBarcodeScanner* scanner() const { return scanner_; }
    const std::vector<RedemptionItemCard*>& cards() const { return cards_; }
    int columnCount() const { return columns_; }
    QLabel* errorLabel() const { return error_; }
    QWidget* emptyView() const { return empty_; }
    core_module::LoadingIndicator* loadingView() const { return loading_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }

    void render(const RedemptionState& state);
    void onScanned(const QString& code);
    void redeem(const data_module::GoodsEntity& goods);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layCards();

    RedemptionBloc& bloc_;
    std::function<bool()> canGoBack_;
    core_module::PavuBarcodeScanner* scanner_ = nullptr;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QWidget* reload_ = nullptr;
    QWidget* records_ = nullptr;
    QWidget* gridBox_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<RedemptionItemCard*> cards_;
    int columns_ = 0;
    QLabel* error_ = nullptr;
    QWidget* empty_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    QWidget* loadingBox_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* controller_ = nullptr;
    std::optional<RedemptionState> shown_;
    core_module::StreamSubscription states_;
};

class StoreOperationsBloc;

// The redemption tab of the store operations: one bloc for as long as the tab is open.
class RedemptionPage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        std::optional<data_module::MemberEntity> customer;
        StoreOperationsBloc* operations = nullptr;  // the tabs the Records button adds to
        RedemptionOpeners openers = defaultRedemptionOpeners();
        std::function<bool()> canGoBack;  // default: the root router can pop
    };

    explicit RedemptionPage(Params params, QWidget* parent = nullptr);
    ~RedemptionPage() override;

    RedemptionBloc& bloc() const { return *bloc_; }
    RedemptionDeskLayout* deskLayout() const { return desk_; }
    // The tab re-opened for another member: the dialogs preselect them; the list stays.
    void setCustomer(std::optional<data_module::MemberEntity> customer);

private:
    std::unique_ptr<RedemptionBloc> bloc_;
    RedemptionDeskLayout* desk_ = nullptr;
};

}  // namespace pos_module
