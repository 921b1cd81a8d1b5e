#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/redemption/redeem_member_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

struct RedeemNormalInitEvent {
    data_module::GoodsEntity item;
    std::optional<int64_t> skuId;
    std::optional<data_module::MemberEntity> customer;
};
struct RedeemNormalSelectAttributeEvent {
    int64_t groupId = 0;
    int64_t optionId = 0;
};
struct RedeemNormalChangeQuantityEvent {
    core_module::QuantityElement quantity;
};
struct RedeemNormalUpdateCustomerEvent {
    data_module::MemberEntity customer;
};
struct RedeemNormalLoadCustomerPointEvent {
    int64_t memberId = 0;
};
struct RedeemNormalRedeemEvent {};
using RedeemNormalEvent = std::variant<RedeemNormalInitEvent, RedeemNormalSelectAttributeEvent,
                                       RedeemNormalChangeQuantityEvent, RedeemNormalUpdateCustomerEvent,
                                       RedeemNormalLoadCustomerPointEvent, RedeemNormalRedeemEvent>;
QString redeemNormalEventText(const RedeemNormalEvent& event);

// Attribute group id: the chosen option's id.
using RedeemSelectedAttributes = std::map<int64_t, int64_t>;

struct RedeemNormalState {
    PAVU_STATE(RedeemNormalState);
    PAVU_FIELD(data_module::GoodsEntity, item);
    PAVU_FIELD(std::optional<data_module::MemberEntity>, customer);
    PAVU_FIELD(int64_t, availablePoints) = 0;
    PAVU_FIELD(core_module::QuantityElement, quantity) = core_module::QuantityElement::from(1);
    PAVU_FIELD(std::vector<data_module::GoodsSpuDataAttributeData>, attributeGroups);
    PAVU_FIELD(RedeemSelectedAttributes, selectedAttributes);
    PAVU_FIELD(std::optional<data_module::GoodsSkuData>, matchedSku);

    // The matched SKU's price, else the goods' lowest base-unit price.
    std::string unitPrice() const;
    int64_t unitPoints() const;
    // The unit price times the quantity in points, as the order books it.
    int64_t totalPoints() const;
    QString toString() const;
};

// How the bloc books and confirms; the real aggregate and dialogs by default.
struct RedeemNormalActions {
    // Opens the points-changed dialog; true to go on.
    std::function<QCoro::Task<bool>(data_module::GoodsEntity fresh, data_module::GoodsSkuData sku)>
        confirmChange;
    // Builds and submits the order; true once the server holds it.
    std::function<QCoro::Task<bool>(data_module::MemberEntity customer, data_module::GoodsEntity goods,
                                    core_module::QuantityElement quantity, data_module::GoodsSkuData sku)>
        book;
    std::function<void()> close;  // the dialog after a booked redemption
};
RedeemNormalActions defaultRedeemNormalActions();

// The redemption of goods without serial numbers: the specification chosen down to one SKU, the
// quantity, the member and their points, and the booking after a fresh price check.
class RedeemNormalBloc
    : public RedeemMemberBloc<RedeemNormalEvent, RedeemNormalState, RedeemNormalLoadCustomerPointEvent> {
public:
    explicit RedeemNormalBloc(RedeemNormalActions actions = defaultRedeemNormalActions());
    ~RedeemNormalBloc() override;

    static std::vector<data_module::GoodsSpuDataAttributeData> attributeGroupsOf(
        const data_module::GoodsEntity& goods);
    static std::map<int64_t, int64_t> initialSelection(
        const data_module::GoodsEntity& goods,
        const std::vector<data_module::GoodsSpuDataAttributeData>& groups, std::optional<int64_t> skuId);
    static std::optional<data_module::GoodsSkuData> matchSku(
        const data_module::GoodsEntity& goods,
        const std::vector<data_module::GoodsSpuDataAttributeData>& groups,
        const std::map<int64_t, int64_t>& selection);

private:
    void onInit(const RedeemNormalInitEvent& event);
    void onSelectAttribute(const RedeemNormalSelectAttributeEvent& event);
    void onChangeQuantity(const RedeemNormalChangeQuantityEvent& event);
    void onUpdateCustomer(const RedeemNormalUpdateCustomerEvent& event);
    QCoro::Task<> onRedeem(const RedeemNormalRedeemEvent& event);

    RedeemNormalActions actions_;
};

}  // namespace pos_module
