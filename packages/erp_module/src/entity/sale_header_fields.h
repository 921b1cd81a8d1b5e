#pragma once

// The fields a sales order's header and a delivery order's header hold alike, declared once. A
// record names the list inside its PAVU_ENTITY body, with its own fields after it; its JSON keys
// are the field names in this order.
//   time          order date and time; timeStr the date as the lists show it
//   actual        the amount of a list row
//   examine       approved; orderStatus see SaleOrderStatus
//   ment          shipping progress: 0 none, 2 part, 4 all (invoice: invoicing, nucleus: payment)
//   goodPriceInTax see kGoodPriceInTax
#define PAVU_SALE_HEADER_FIELDS                               \
    PAVU_FIELD(Opt<int64_t>, id);                             \
    PAVU_FIELD(Opt<int64_t>, customerId);                     \
    PAVU_FIELD(Opt<int64_t>, priceGradeId);                   \
    PAVU_FIELD(Opt<std::string>, priceGradeName);             \
    PAVU_FIELD(Opt<CustomerEntity>, customerData);            \
    PAVU_FIELD(Opt<std::string>, time);                       \
    PAVU_FIELD(Opt<std::string>, timeStr);                    \
    PAVU_FIELD(Opt<std::string>, delivery);                   \
    PAVU_FIELD(Opt<std::string>, number);                     \
    PAVU_FIELD(double, total) = 0;                            \
    PAVU_FIELD(Opt<double>, discount);                        \
    PAVU_FIELD(double, actual) = 0;                           \
    PAVU_FIELD(Opt<int64_t>, peopleId);                       \
    PAVU_FIELD(Opt<std::string>, exchangeDate);               \
    PAVU_FIELD(Opt<EmployeeEntity>, peopleData);              \
    PAVU_FIELD(Opt<std::string>, data);                       \
    PAVU_FIELD(Opt<bool>, examine);                           \
    PAVU_FIELD(Opt<int64_t>, orderStatus);                    \
    PAVU_FIELD(Opt<int64_t>, warehouseId);                    \
    PAVU_FIELD(Opt<std::string>, warehouseName);              \
    PAVU_FIELD(Opt<WarehouseEntity>, warehouseData);          \
    PAVU_FIELD(Opt<int64_t>, ment);                           \
    PAVU_FIELD(Opt<int64_t>, close);                          \
    PAVU_FIELD(Opt<int64_t>, invoice);                        \
    PAVU_FIELD(Opt<int64_t>, nucleus);                        \
    PAVU_FIELD(Opt<bool>, relation);                          \
    PAVU_FIELD(int64_t, goodPriceInTax) = preset<int64_t>;    \
    PAVU_FIELD(Opt<List<FileEntity>>, file);                  \
    PAVU_FIELD(double, taxAmount) = 0;                        \
    PAVU_FIELD(Opt<int64_t>, deliveryMethod);                 \
    PAVU_FIELD(int64_t, magnifyNum) = 1;                      \
    PAVU_FIELD(double, exchangeRate) = 1;                     \
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);              \
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);        \
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);      \
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);          \
    PAVU_FIELD(Opt<CurrencyEntity>, currencyDTO);             \
    PAVU_FIELD(Opt<List<CustomFieldValueEntity>>, userField); \
    PAVU_FIELD(Opt<std::string>, cost);                       \
    PAVU_FIELD(Opt<std::string>, deliveryMethodDesc);         \
    PAVU_FIELD(Opt<int64_t>, printNum);                       \
    PAVU_FIELD(Opt<EtimsInfoEntity>, etimsInfo)
