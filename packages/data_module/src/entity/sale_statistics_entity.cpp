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

PAVU_DEFINE_AMOUNT_HOOKS(SaleStatisticsInfo, kInfoAmounts)

PAVU_DEFINE_AMOUNT_HOOKS(SalesPeriodEntity, kPeriodAmounts)

PAVU_DEFINE_AMOUNT_HOOKS(SalesCustomerEntity, kCustomerAmounts)

PAVU_DEFINE_AMOUNT_HOOKS(SalesProductEntity, kProductAmounts)

}  // namespace data_module
