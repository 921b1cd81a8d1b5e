#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace core_module {
class AssetImage;
}

namespace pos_module {

class GoodsRepertoryBloc;

// "Inventory Details": the stock rows of one goods per store, first the current store's warehouse
// only. A 500 x 740 dialog; its bloc lives as long as the page.
class GoodsRepertoryPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 740;
    static constexpr int kRowHeight = 40;

    struct Params {
        bool hideSpecification = false;
        GoodsStockVo query;
        std::function<void()> onClose;  // default: the navigator's pop
    };

    explicit GoodsRepertoryPage(Params params, QWidget* parent = nullptr);
    ~GoodsRepertoryPage() override;

    GoodsRepertoryBloc& bloc() const { return *bloc_; }
    QWidget* tableHeader() const { return header_; }
    // The shown rows, in order.
    QList<QWidget*> rows() const;
    QPushButton* showAllChip() const { return chip_; }

private:
    void render(const GoodsRepertoryState& state);
    QWidget* tableRow(const std::vector<QString>& cells, bool header, int position,
                      const QString& specification);
    void close();

    Params params_;
    std::unique_ptr<GoodsRepertoryBloc> bloc_;
    core_module::StreamSubscription states_;
    QWidget* header_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QPushButton* chip_ = nullptr;
    QWidget* chipIcon_ = nullptr;
    std::optional<bool> iconShowsAll_;
};

// Opens the stock dialog through the application's navigator; completes when it is closed.
QCoro::Task<> showGoodsRepertoryPage(GoodsStockVo query, bool hideSpecification);

}  // namespace pos_module
