#pragma once

// The fields of an eTIMS tax summary, declared once for the records of both modules: per band A
// to E the taxable amount, rate, tax amount and band name, with the catering levy and the service
// charge, every amount and rate a decimal text. Named inside a PAVU_ENTITY body; each record keeps
// its own converter, and the JSON keys are the field names in this order.

#define PAVU_ETIMS_TAX_FIELDS                          \
    PAVU_FIELD(Opt<int64_t>, id);                      \
    PAVU_FIELD(Opt<std::string>, saleCreditId);        \
    PAVU_FIELD(Opt<std::string>, taxableAmountA);      \
    PAVU_FIELD(Opt<std::string>, taxableAmountB);      \
    PAVU_FIELD(Opt<std::string>, taxableAmountC);      \
    PAVU_FIELD(Opt<std::string>, taxableAmountD);      \
    PAVU_FIELD(Opt<std::string>, taxableAmountE);      \
    PAVU_FIELD(Opt<std::string>, taxRateA);            \
    PAVU_FIELD(Opt<std::string>, taxRateB);            \
    PAVU_FIELD(Opt<std::string>, taxRateC);            \
    PAVU_FIELD(Opt<std::string>, taxRateD);            \
    PAVU_FIELD(Opt<std::string>, taxRateE);            \
    PAVU_FIELD(Opt<std::string>, cateringLevyRate);    \
    PAVU_FIELD(Opt<std::string>, serviceChargeRate);   \
    PAVU_FIELD(Opt<std::string>, taxAmountA);          \
    PAVU_FIELD(Opt<std::string>, taxAmountB);          \
    PAVU_FIELD(Opt<std::string>, taxAmountC);          \
    PAVU_FIELD(Opt<std::string>, taxAmountD);          \
    PAVU_FIELD(Opt<std::string>, taxAmountE);          \
    PAVU_FIELD(Opt<std::string>, cateringLevyAmount);  \
    PAVU_FIELD(Opt<std::string>, serviceChargeAmount); \
    PAVU_FIELD(Opt<std::string>, createTime);          \
    PAVU_FIELD(Opt<std::string>, updateTime);          \
    PAVU_FIELD(Opt<int64_t>, isDeleted);               \
    PAVU_FIELD(Opt<std::string>, taxRateAName);        \
    PAVU_FIELD(Opt<std::string>, taxRateBName);        \
    PAVU_FIELD(Opt<std::string>, taxRateCName);        \
    PAVU_FIELD(Opt<std::string>, taxRateDName);        \
    PAVU_FIELD(Opt<std::string>, taxRateEName)
