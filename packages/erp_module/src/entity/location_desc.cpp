/*
 * Defines the place entity's codec members and turns a place with optional text fields into a
 * marker whose fields all hold values.
 */
#include "erp_module/src/entity/location_desc.h"

#include "erp_module/src/json/erp_entity_codec.h"

#include <QString>

#include <cmath>
#include <optional>
#include <string>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(LocationDesc)

namespace {

double locationDescCoordinate(const std::optional<std::string>& text) {
    if (!text) return 0;
    bool ok = false;
    const double value = QString::fromStdString(*text).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

}  // namespace

LocationMarker LocationDesc::marker() const {
    return LocationMarker{.id = id ? std::to_string(*id) : std::string(),
                          .latitude = locationDescCoordinate(latitude),
                          .longitude = locationDescCoordinate(longitude),
                          .title = title.value_or("")};
}

}  // namespace erp_module
