#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// A stored cart whose shape cannot be read ("items" not a list of objects, a "member" or
// "salesPerson" that is neither an object nor null): that cart is not restored.
struct CartMetaError {
    std::string message;
    bool operator==(const CartMetaError&) const = default;
};

// One open sale at the counter: its lines (newest first), member, sales person, note and sale
// time. Owned by one state holder and changed one operation at a time; stored as the `meta` of a
// cart row through toMeta and fromMeta.
class CartAggregate {
public:
    // A new cart: a fresh version 4 uuid unless one is given; time and dateTime now.
    explicit CartAggregate(int64_t id, std::optional<std::string> uuid = std::nullopt);

    // The stored cart, suspended. Scalars are read leniently; the structure strictly. Stored lines
    // carry no promotion, so a line whose id was taken already is merged into that first line.
    static core_module::Either<CartMetaError, CartAggregate> fromMeta(const nlohmann::ordered_json& meta);
    // "id", "uuid", "items", "note", "member", "salesPerson", "time", "dateTime", "manualDateTime".
    nlohmann::ordered_json toMeta() const;

    // The sale time; `manualChanged` marks it as chosen by hand for the rest of the cart's life.
    void setTime(LocalDateTime value, bool manualChanged = false);
    void setMember(std::optional<MemberEntity> value);
    void setNote(std::string value);
    // dateTime = now.
    void touch();

    // The sum of the lines' amounts, each partial sum at 9 places (halves away from zero).
    std::string totalAmount() const;
    // Per line: its own serials, then those of its promotion's items.
    std::vector<std::string> usedSerialNumbers() const;
    // Only the serials of the promotions' items, line by line.
    std::vector<std::string> serialNumbers() const;

    int64_t id = 0;
    std::string uuid;
    std::vector<SkuItem> items;
    std::string note;
    std::optional<MemberEntity> member;
    std::optional<EmployeeEntity> salesPerson;
    LocalDateTime time;      // the sale (order) time
    LocalDateTime dateTime;  // the last change
    bool isSuspended = false;
    std::optional<std::string> selectedItemUuid;
    bool manualDateTime = false;
};

}  // namespace data_module
