#include "data_module/src/entity/sale_statistics_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(SaleStatisticsInfo)
PAVU_DEFINE_ENTITY(SaleStatisticsEntity)
PAVU_DEFINE_ENTITY(SalesPeriodEntity)
PAVU_DEFINE_ENTITY(SalesCustomerEntity)
PAVU_DEFINE_ENTITY(SalesProductEntity)

namespace {

template <class E>
using Amount = detail::AmountField<E>;

constexpr Amount<SaleStatisticsInfo> kInfoAmounts[] = {
    {"productActualAmt", &SaleStatisticsInfo::productActualAmt},
    {"returnProductActualAmt", &SaleStatisticsInfo::returnProductActualAmt},
    {"netProductActualAmt", &SaleStatisticsInfo::netProductActualAmt},
    {"avgProductActualAmt", &SaleStatisticsInfo::avgProductActualAmt},
};
constexpr Amount<SalesPeriodEntity> kPeriodAmounts[] = {
    {"productActualAmt", &SalesPeriodEntity::productActualAmt},
    {"avgProductActualAmt", &SalesPeriodEntity::avgProductActualAmt},
    {"returnProductActualAmt", &SalesPeriodEntity::returnProductActualAmt},
    {"netProductActualAmt", &SalesPeriodEntity::netProductActualAmt},
};
constexpr Amount<SalesCustomerEntity> kCustomerAmounts[] = {
    {"productActualAmt", &SalesCustomerEntity::productActualAmt},
};
constexpr Amount<SalesProductEntity> kProductAmounts[] = {
    {"retailPrice", &SalesProductEntity::retailPrice},
    {"productActualAmt", &SalesProductEntity::productActualAmt},
    {"returnProductActualAmt", &SalesProductEntity::returnProductActualAmt},
    {"netProductActualAmt", &SalesProductEntity::netProductActualAmt},
};

}  // namespace

void SaleStatisticsInfo::afterRead(SaleStatisticsInfo& entity, const json::Json& map) {
    detail::readAmounts<SaleStatisticsInfo>(entity, map, kInfoAmounts);
}
void SaleStatisticsInfo::afterWrite(json::Json& map) const {
    detail::writeAmounts<SaleStatisticsInfo>(*this, map, kInfoAmounts);
}

void SalesPeriodEntity::afterRead(SalesPeriodEntity& entity, const json::Json& map) {
    detail::readAmounts<SalesPeriodEntity>(entity, map, kPeriodAmounts);
}
void SalesPeriodEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<SalesPeriodEntity>(*this, map, kPeriodAmounts);
}

void SalesCustomerEntity::afterRead(SalesCustomerEntity& entity, const json::Json& map) {
    detail::readAmounts<SalesCustomerEntity>(entity, map, kCustomerAmounts);
}
void SalesCustomerEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<SalesCustomerEntity>(*this, map, kCustomerAmounts);
}

void SalesProductEntity::afterRead(SalesProductEntity& entity, const json::Json& map) {
    detail::readAmounts<SalesProductEntity>(entity, map, kProductAmounts);
}
void SalesProductEntity::afterWrite(json::Json& map) const {
    detail::writeAmounts<SalesProductEntity>(*this, map, kProductAmounts);
}

}  // namespace data_module
