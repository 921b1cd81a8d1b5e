#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_rows.h"
#include "pos_module/src/screen/goods/spec/goods_specification_state.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QShowEvent;
class QStackedLayout;
class QVBoxLayout;

namespace pos_module {

class GoodsSpecificationBloc;

// The specification chooser as a full page for narrow screens: the product header, the chips, then
// the serial row and the pre-sale items for serial-tracked goods or the quantity otherwise, and a
// bottom bar with Confirm (empty for a goods not in the store).
class GoodsMulSpecMobileLayout : public QWidget {
    Q_OBJECT
public:
    using SerialPicker = std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
        std::shared_ptr<const SerialSelectorQuery>)>;
    using View = GoodsSpecificationView;

    struct Params {
        std::function<void()> onClose;
        SerialPicker pickSerials;  // default: showSerialSelectorPage
    };

    GoodsMulSpecMobileLayout(GoodsSpecificationBloc& bloc, Params params, QWidget* parent = nullptr);
    ~GoodsMulSpecMobileLayout() override;

    View view() const { return view_; }
    QWidget* bottomBar() const { return bottomBar_; }
    void render(const GoodsSpecificationState& state);
    // The serial selector for this goods with the chosen serials pre-chosen; its lines go to the bloc.
    QCoro::Task<> selectSerials();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderReady(const GoodsSpecificationDataSource& state);
    QWidget* serialSection(const GoodsSpecificationDataSource& state);
    QWidget* presaleSection(const GoodsSpecificationDataSource& state);

    GoodsSpecificationBloc& bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QVBoxLayout* readyColumn_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QWidget* confirm_ = nullptr;
    View view_ = View::loading;
    GoodsSpecHeldBackStates held_{*this, [this](const GoodsSpecificationState& state) { render(state); }};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
