#pragma once

#include "core_base/src/base/stream.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <memory>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace core_module {
class PavuAppBar;
}

namespace erp_module {

class GoodsDetailBloc;
struct GoodsDetailState;
struct GoodsInfoV3Entity;
class GoodsDetailPrice;

// "Products Details": one goods read-only, its head, price, stock, tax and description; with
// "goods_edit" the edit action opens the goods wizard and the goods is read again after it.
class GoodsDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        zq_extensions_kit::DebounceTimerFactory timers;  // the image carousel's clock
    };
    explicit GoodsDetailPage(int64_t goodsID, Params params = {}, QWidget* parent = nullptr);
    ~GoodsDetailPage() override;

    GoodsDetailBloc* bloc() const { return bloc_.get(); }
    core_module::PavuAppBar* appBar() const { return appBar_; }
    // Null without "goods_edit".
    QWidget* editAction() const { return edit_; }
    // The column of the shown sections; null while none is shown.
    QWidget* sections() const { return sections_; }
    // The goods whose sections are shown.
    const std::shared_ptr<const GoodsInfoV3Entity>& shownGoods() const { return shownGoods_; }

private:
    void render(const GoodsDetailState& state);
    void showSections(const GoodsDetailState& state);
    QCoro::Task<> editGoods();

    std::unique_ptr<GoodsDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    zq_extensions_kit::DebounceTimerFactory timers_;
    core_module::PavuAppBar* appBar_ = nullptr;
    QWidget* edit_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* sections_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::shared_ptr<const GoodsInfoV3Entity> shownGoods_;
    GoodsDetailPrice* price_ = nullptr;
    QVBoxLayout* sectionColumn_ = nullptr;
};

}  // namespace erp_module
