#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace pos_module {

class CartListBloc;
class ScanCodeService;

// The line the scan page shows for a moment; none when the card area is empty.
struct ScanItemState {
    PAVU_STATE(ScanItemState);
    PAVU_FIELD(std::optional<data_module::SkuItem>, item);

    ScanItemState copyWith(std::optional<data_module::SkuItem> next) const {
        ScanItemState copy;
        copy.item = std::move(next);
        return copy;
    }
    std::size_t hash() const;
    QString toString() const;
};

struct SalesOrderScanItemScanEvent {
    std::string code;
};
struct ScanItemTimeoutEvent {};

using ScanItemEvent = std::variant<SalesOrderScanItemScanEvent, ScanItemTimeoutEvent>;

// Resolves the codes the camera reads and puts each line into the cashier's cart.
class ScanItemBloc : public core_module::BaseBloc<ScanItemEvent, ScanItemState> {
public:
    // The cart list bloc from DI when not given.
    explicit ScanItemBloc(std::shared_ptr<CartListBloc> cartList = nullptr,
                          std::shared_ptr<ScanCodeService> service = nullptr);
    ~ScanItemBloc() override;

private:
    QCoro::Task<> handleScan(const SalesOrderScanItemScanEvent& event);
    void handleTimeout(const ScanItemTimeoutEvent& event);

    std::shared_ptr<CartListBloc> cartList_;
    std::shared_ptr<ScanCodeService> service_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
