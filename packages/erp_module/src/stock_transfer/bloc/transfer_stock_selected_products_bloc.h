#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace erp_module {

// The lines of the selected-products page. Line equality leaves quantities out, so the version
// (raised with every published state) makes a quantity-only change a new state.
struct TransferStockSelectedProductsState {
    PAVU_STATE(TransferStockSelectedProductsState);
    PAVU_FIELD(std::vector<SkuItem>, items);
    PAVU_FIELD(int64_t, version) = 0;

    QString toString() const;
};

struct TransferStockSelectedProductsInitialize {
    std::vector<SkuItem> items;
    bool operator==(const TransferStockSelectedProductsInitialize&) const = default;
    QString toString() const;
};
struct TransferStockSelectedProductsRemoveAt {
    int index = 0;
    bool operator==(const TransferStockSelectedProductsRemoveAt&) const = default;
    QString toString() const;
};
// A quantity of 0 or less removes the line.
struct TransferStockSelectedProductsUpdateQuantity {
    int index = 0;
    core_module::QuantityElement quantity;
    bool operator==(const TransferStockSelectedProductsUpdateQuantity&) const = default;
    QString toString() const;
};
// A line editor's result in place of the line; one of quantity 0 or less removes it.
struct TransferStockSelectedProductsReplaceAtWithOptional {
    int index = 0;
    SkuItem item;
    bool operator==(const TransferStockSelectedProductsReplaceAtWithOptional&) const = default;
    QString toString() const;
};

using TransferStockSelectedProductsEvent =
    std::variant<TransferStockSelectedProductsInitialize, TransferStockSelectedProductsRemoveAt,
                 TransferStockSelectedProductsUpdateQuantity,
                 TransferStockSelectedProductsReplaceAtWithOptional>;

// An index outside the lines changes nothing and publishes nothing.
class TransferStockSelectedProductsBloc
    : public core_module::BaseBloc<TransferStockSelectedProductsEvent, TransferStockSelectedProductsState> {
public:
    TransferStockSelectedProductsBloc();

private:
    void onInitialize(const TransferStockSelectedProductsInitialize& event);
    void onRemoveAt(const TransferStockSelectedProductsRemoveAt& event);
    void onUpdateQuantity(const TransferStockSelectedProductsUpdateQuantity& event);
    void onReplaceAt(const TransferStockSelectedProductsReplaceAtWithOptional& event);

    bool validIndex(int index) const;
    void publish(std::vector<SkuItem> items);
};

}  // namespace erp_module
