#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// Where a map marker of a place stands.
struct LocationMarker {
    std::string id;  // the place's id as decimal text, empty without one
    double latitude = 0;
    double longitude = 0;
    std::string title;  // shown in the marker's information window

    bool operator==(const LocationMarker&) const = default;
};

// One place on the map: the device's position or a place the map draws. Every field starts
// absent.
struct LocationDesc {
    PAVU_ENTITY(LocationDesc);
    PAVU_FIELD(Opt<std::string>, latitude);  // decimal degrees as text
    PAVU_FIELD(Opt<std::string>, longitude);
    PAVU_FIELD(Opt<std::string>, title);
    PAVU_FIELD(Opt<std::string>, distanceKm);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, visitStatus);

    // The marker of the place; a coordinate that is empty or no number stands at 0.
    LocationMarker marker() const;
};

}  // namespace erp_module
