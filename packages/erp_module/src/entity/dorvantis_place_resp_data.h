#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

// One place of the reverse-geocode answer; only received.
struct DorvantisPlaceRespData {
    PAVU_ENTITY(DorvantisPlaceRespData);
    PAVU_FIELD(Opt<double>, lat);
    PAVU_FIELD(Opt<double>, lng);
    PAVU_FIELD(Opt<std::string>, address);  // the place as one line
    PAVU_FIELD(Opt<std::string>, country);
    PAVU_FIELD(Opt<std::string>, state);
    PAVU_FIELD(Opt<std::string>, city);
    PAVU_FIELD(Opt<std::string>, district);
    PAVU_FIELD(Opt<double>, distance);
};

}  // namespace erp_module
