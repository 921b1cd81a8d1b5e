/*
 * Holds a cart and converts it to and from the JSON it is stored as. toMeta writes the fields;
 * fromMeta checks the shape, builds a cart, fills it through the setters and merges equal lines,
 * giving a CartMetaError for a malformed part. The setters for member and note stamp dateTime
 * through touch(), which fixes the order of steps in fromMeta. Totals and serial lists are
 * computed from the lines on demand.
 */
#include "data_module/src/domain/aggregate/cart_aggregate.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/uuid_text.h"
#include "data_module/src/domain/policy/cart_line_identity.h"
#include "data_module/src/domain/value_object/json_value_parser.h"
#include "data_module/src/domain/value_object/lenient_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace data_module {

namespace {

using Json = nlohmann::ordered_json;
using Meta = core_module::Either<CartMetaError, CartAggregate>;

// A missing or empty text gives none, and fromMeta then keeps the time the new cart already has.
std::optional<LocalDateTime> cartMetaTime(const Json& meta, const char* key) {
    const auto text = JsonValueParser::parseString(lenient::member(meta, key), "");
    if (text.empty()) return std::nullopt;
    return parseIsoDateTime(text);
}

// An entity nested in the cart: an object is read, null or absent gives none, anything else is
// a fault of the stored cart.
template <class Entity>
bool readNestedEntity(const Json& value, std::optional<Entity>& out, std::string& error, const char* key) {
    // Succeeds with `out` untouched, so true does not mean that an entity was read.
    if (value.is_null()) return true;
    if (!value.is_object()) {
        error = std::string("\"") + key + "\" is " + value.type_name() + ", not an object";
        return false;
    }
    // A throwing fromJson becomes an error text that names the key, so fromMeta can report it as a
    // Left.
    try {
        out = Entity::fromJson(value);
        return true;
    } catch (const std::exception& e) {
        error = std::string("\"") + key + "\": " + e.what();
        return false;
    }
}

// Restored lines carry no promotion, so two of one id are the same plain line: the later one is
// added to the first (its serials appended), never lost.
void mergeRestoredLine(std::vector<SkuItem>& lines, SkuItem line) {
    const auto same = std::find_if(lines.begin(), lines.end(),
                                   [&](const SkuItem& taken) { return isPlainSameLine(taken, line); });
    if (same == lines.end()) {
        lines.push_back(std::move(line));
        return;
    }
    // Quantities 2 and 3 become one line of 5; serials A, B and B, C become A, B, C, as a serial
    // already taken is skipped.
    same->quantity = same->quantity + line.quantity;
    for (auto& serial : line.serials) {
        if (std::find(same->serials.begin(), same->serials.end(), serial) == same->serials.end())
            same->serials.push_back(std::move(serial));
    }
}

void appendItemSerials(const SkuItem& line, std::vector<std::string>& out) {
    if (!line.promotion) return;
    for (const auto& item : line.promotion->bundledItems) {
        if (item.serial) out.insert(out.end(), item.serial->begin(), item.serial->end());
    }
}

}  // namespace

// A given uuid is kept, so a restored cart keeps its identity. `dateTime` copies `time` instead of
// reading the clock again, so both start equal.
CartAggregate::CartAggregate(int64_t cartId, std::optional<std::string> cartUuid)
    : id(cartId),
      uuid(cartUuid ? std::move(*cartUuid) : core_module::newUuidText()),
      time(localNow()),
      dateTime(time) {}

Meta CartAggregate::fromMeta(const Json& meta) {
    if (!meta.is_object()) return core_module::Left(CartMetaError{"the stored cart is not an object"});
    const Json& items = lenient::member(meta, "items");
    if (!items.is_array()) return core_module::Left(CartMetaError{"\"items\" is not a list"});
    // Checks every element before any cart is built, so SkuItem::fromJson below only sees objects.
    for (const auto& item : items) {
        if (!item.is_object())
            return core_module::Left(CartMetaError{"an element of \"items\" is not an object"});
    }

    CartAggregate cart(
        JsonValueParser::parseInt(lenient::member(meta, "id"), 0),
        JsonValueParser::parseString(lenient::member(meta, "uuid"), core_module::newUuidText()));
    const auto storedNote = JsonValueParser::parseString(lenient::member(meta, "note"), "");
    if (!storedNote.empty()) cart.setNote(storedNote);

    std::string error;
    std::optional<MemberEntity> storedMember;
    if (!readNestedEntity(lenient::member(meta, "member"), storedMember, error, "member"))
        return core_module::Left(CartMetaError{error});
    if (storedMember) cart.setMember(std::move(storedMember));
    if (!readNestedEntity(lenient::member(meta, "salesPerson"), cart.salesPerson, error, "salesPerson"))
        return core_module::Left(CartMetaError{error});

    if (const auto saleTime = cartMetaTime(meta, "time"))
        cart.setTime(*saleTime, JsonValueParser::parseBool(lenient::member(meta, "manualDateTime")));
    // Must come after setNote and setMember: both stamp dateTime with the current time, which
    // would overwrite the stored value.
    if (const auto changed = cartMetaTime(meta, "dateTime")) cart.dateTime = *changed;

    for (const auto& item : items) mergeRestoredLine(cart.items, SkuItem::fromJson(item));
    // Not part of the stored fields: every cart restored here counts as suspended.
    cart.isSuspended = true;
    return core_module::Right(std::move(cart));
}

Json CartAggregate::toMeta() const {
    Json meta = Json::object();
    meta["id"] = id;
    meta["uuid"] = uuid;
    Json lines = Json::array();
    for (const auto& line : items) lines.push_back(line.toJson());
    meta["items"] = std::move(lines);
    meta["note"] = note;
    // An absent member or sales person is written as null, which readNestedEntity reads back as
    // none.
    meta["member"] = member ? Json(member->toJson()) : Json(nullptr);
    meta["salesPerson"] = salesPerson ? Json(salesPerson->toJson()) : Json(nullptr);
    meta["time"] = localIsoText(time);
    meta["dateTime"] = localIsoText(dateTime);
    meta["manualDateTime"] = manualDateTime;
    return meta;
}

// The manual flag is only ever raised here: a later call with false changes the time but leaves
// the flag set.
void CartAggregate::setTime(LocalDateTime value, bool manualChanged) {
    time = value;
    if (manualChanged) manualDateTime = true;
}

void CartAggregate::setMember(std::optional<MemberEntity> value) {
    member = std::move(value);
    touch();
}

void CartAggregate::setNote(std::string value) {
    note = std::move(value);
    touch();
}

void CartAggregate::touch() {
    dateTime = localNow();
}

// Carries the sum as decimal text through CalculatorCore, without a detour over double. An empty
// cart gives "0".
std::string CartAggregate::totalAmount() const {
    std::string total = "0";
    for (const auto& line : items) total = core_module::CalculatorCore(total, 9).add(line.lineAmount()).raw();
    return total;
}

// Serials of the lines themselves plus those of their promotions' bundled items, line by line;
// repeats are not removed.
std::vector<std::string> CartAggregate::usedSerialNumbers() const {
    std::vector<std::string> serials;
    for (const auto& line : items) {
        serials.insert(serials.end(), line.serials.begin(), line.serials.end());
        appendItemSerials(line, serials);
    }
    return serials;
}

// Bundled items only: a line's own serials are left out, unlike in usedSerialNumbers. A cart
// without promotions gives an empty list.
std::vector<std::string> CartAggregate::serialNumbers() const {
    std::vector<std::string> serials;
    for (const auto& line : items) appendItemSerials(line, serials);
    return serials;
}

}  // namespace data_module
