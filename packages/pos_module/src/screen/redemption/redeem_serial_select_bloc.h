/*
 * Defines the events, the state and the bloc behind the choice of serial numbers. The page adds a
 * load event once and a toggle event for a tapped box, and draws itself from the emitted states.
 */
#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/entity/serial_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

struct RedeemSerialSelectLoadEvent {
    // 0 means no goods: the load then ends without a request.
    int64_t goodsId = 0;
    std::vector<std::string> serials;  // the numbers chosen before
};
struct RedeemSerialSelectToggleEvent {
    std::string serial;
};
using RedeemSerialSelectEvent = std::variant<RedeemSerialSelectLoadEvent, RedeemSerialSelectToggleEvent>;

struct RedeemSerialSelectState {
    PAVU_STATE(RedeemSerialSelectState);
    PAVU_FIELD(bool, loading) = false;
    // Empty means no failure; a new load clears it.
    PAVU_FIELD(QString, error);
    PAVU_FIELD(std::vector<data_module::SerialGoodsEntity>, serialGoods);
    // Kept apart from `serialGoods`, so it may hold numbers the loaded list does not have.
    PAVU_FIELD(std::vector<std::string>, serials);

    bool isChosen(const std::string& serial) const;
    QString toString() const;
};

// The store's serial numbers of one goods for the narrow redemption page, with the chosen ones.
class RedeemSerialSelectBloc
    : public core_module::BaseBloc<RedeemSerialSelectEvent, RedeemSerialSelectState> {
public:
    RedeemSerialSelectBloc();
    ~RedeemSerialSelectBloc() override;

private:
    QCoro::Task<> onLoad(const RedeemSerialSelectLoadEvent& event);
    void onToggle(const RedeemSerialSelectToggleEvent& event);
};

}  // namespace pos_module
