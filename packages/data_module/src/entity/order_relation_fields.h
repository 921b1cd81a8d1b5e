#pragma once

// The fields of a related order, which both relation records (an order's and an order detail's)
// hold in this order; each record names the list inside its PAVU_ENTITY body.
#define PAVU_ORDER_RELATION_FIELDS           \
    PAVU_FIELD(Opt<int64_t>, id);            \
    PAVU_FIELD(Opt<std::string>, number);    \
    PAVU_FIELD(Opt<std::string>, subNumber); \
    PAVU_FIELD(Opt<std::string>, gmtCreate)
