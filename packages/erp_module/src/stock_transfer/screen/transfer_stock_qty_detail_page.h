#pragma once

#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "erp_module/src/entity/goods_batch_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct OrderGoodsInfoEntity;
struct TransferStockQtyDetailRouteArgs;

// "Details" of one transfer line: what was shipped and what was received, each with its serial
// numbers and its batch. A section shows only with serials or a batch that is not blank.
class TransferStockQtyDetailPage : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    struct Params {
        std::optional<std::vector<std::string>> outSerial;
        std::optional<std::vector<std::string>> inSerial;
        std::optional<GoodsBatchEntity> outBatch;
        std::optional<GoodsBatchEntity> inBatch;
        std::optional<QString> unitName;
    };

    explicit TransferStockQtyDetailPage(Params params, QWidget* parent = nullptr);
    static Params paramsOf(const TransferStockQtyDetailRouteArgs& args);
    // What a transfer line shipped and received, with its unit's name.
    static Params paramsOf(const OrderGoodsInfoEntity& line);
    // Scroll-controlled, over the current page.
    static QCoro::Task<> show(Params params);

    // A batch whose number, production date and due dates are all absent or empty.
    static bool isBlank(const GoodsBatchEntity& batch);

    QWidget* shippedSection() const { return shipped_; }
    QWidget* receivedSection() const { return received_; }

private:
    TransferStockQtyDetailPage(QWidget* content, Params params, QWidget* parent);

    QWidget* shipped_ = nullptr;
    QWidget* received_ = nullptr;
};

}  // namespace erp_module
