#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_rows.h"
#include "pos_module/src/screen/goods/spec/goods_specification_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QShowEvent;
class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

class GoodsSpecificationBloc;

// The cashier's specification chooser as a 640 wide dialog over a GoodsSpecificationBloc: a
// loading indicator, an empty area for a goods not in the store, else the product header, the
// unit and attribute chips, the quantity and Close / Confirm. No serial row, no pre-sale items.
class GoodsMulSpecDesktopLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    using View = GoodsSpecificationView;

    // onClose: Close or the header's close; the dialog is popped without result.
    GoodsMulSpecDesktopLayout(GoodsSpecificationBloc& bloc, std::function<void()> onClose,
                              QWidget* parent = nullptr);
    ~GoodsMulSpecDesktopLayout() override;

    View view() const { return view_; }
    // Builds from a state at once (the bloc's states arrive with the event loop).
    void render(const GoodsSpecificationState& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderReady(const GoodsSpecificationDataSource& state);
    QWidget* productHeader(const GoodsSpecificationDataSource& state);
    QWidget* chipsRow(const GoodsSpecChipRow& chips);
    QWidget* quantityRow(const GoodsSpecificationDataSource& state);
    QWidget* buttons(bool effective);

    GoodsSpecificationBloc& bloc_;
    std::function<void()> onClose_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QWidget* readyPage_ = nullptr;
    QVBoxLayout* readyColumn_ = nullptr;
    View view_ = View::loading;
    GoodsSpecHeldBackStates held_{*this, [this](const GoodsSpecificationState& state) { render(state); }};
    std::optional<GoodsSpecificationDataSource> built_;  // what the ready page shows
    core_module::TextView* stockText_ = nullptr;
};

}  // namespace pos_module
