#pragma once

// The converters that ERP operations hand to RequestBuilder::converter for the envelope's "info":
//   api.post<PageEntity<WarehouseEntity>>(path).converter(&convertErpPage<WarehouseEntity>)
// A null payload is a success without a value. A payload that is there but converts to nothing,
// a list the converter refuses and a page whose reading stopped on a failure throw after one
// application-log line naming the type and the cause; the request turns that into its failure
// with code "-10000000011", so the screens never show "nothing there" while the server has data.

#include "core_base/src/base/app_log.h"
#include "erp_module/src/entity/page_entity_json.h"

namespace erp_module {

namespace detail {
// Set while a converter runs where the log may not be at hand (Qt's pool): a failure is thrown with
// its line, and the calling thread logs it (erpCancellablePost).
inline thread_local bool tErpFailureToldByCaller = false;
}  // namespace detail

class ErpFailureToldByCaller {
public:
    ErpFailureToldByCaller() : before_(detail::tErpFailureToldByCaller) {
        detail::tErpFailureToldByCaller = true;
    }
    ~ErpFailureToldByCaller() { detail::tErpFailureToldByCaller = before_; }
    ErpFailureToldByCaller(const ErpFailureToldByCaller&) = delete;
    ErpFailureToldByCaller& operator=(const ErpFailureToldByCaller&) = delete;

private:
    bool before_;
};

inline void logErpPayloadFailureLine(const std::string& line) {
    core_module::app_log::error(QString::fromStdString(line));
}

namespace detail {
[[noreturn]] inline void failErpPayload(const std::string& type, const std::string& cause) {
    const std::string line = "ERP answer of type " + type + " does not convert: " + cause;
    if (!tErpFailureToldByCaller) logErpPayloadFailureLine(line);
    throw JsonConvertError(line);
}

// One record map to a T; a JsonConvertError with the cause otherwise, without a log line.
template <EntityType T>
T erpRecordOrThrow(const Json& payload) {
    try {
        if (auto record = jsonConvert().asT<T>(payload)) return std::move(*record);
    } catch (const JsonConvertError&) {
        throw;
    } catch (const std::exception& e) {
        throw JsonConvertError(e.what());
    }
    throw JsonConvertError("it converts to nothing");
}
}  // namespace detail

template <EntityType T>
std::optional<T> convertErpRecord(const Json& payload) {
    if (payload.is_null()) return std::nullopt;
    try {
        return detail::erpRecordOrThrow<T>(payload);
    } catch (const JsonConvertError& e) {
        detail::failErpPayload(typeName<T>(), e.what());
    }
}

template <EntityType T>
std::optional<List<T>> convertErpList(const Json& payload) {
    if (payload.is_null()) return std::nullopt;
    auto converted = fromJsonAsT<List<T>>(payload);
    if (converted.isLeft()) detail::failErpPayload(typeName<List<T>>(), converted.left().what());
    if (!converted.right()) detail::failErpPayload(typeName<List<T>>(), "it converts to nothing");
    return std::move(converted.right());
}

template <EntityType T>
std::optional<PageEntity<T>> convertErpPage(const Json& payload) {
    if (payload.is_null()) return std::nullopt;
    auto reading = PageEntity<T>::read(payload, &detail::erpRecordOrThrow<T>);
    if (reading.failure) detail::failErpPayload("PageEntity<" + typeName<T>() + ">", *reading.failure);
    return std::move(reading.page);
}

// An amount answered as text, or as a number (its JSON text); none for anything else.
inline std::optional<std::string> convertErpAmountText(const Json& payload) {
    if (payload.is_string()) return payload.template get<std::string>();
    if (payload.is_number()) return payload.dump();
    return std::nullopt;
}

}  // namespace erp_module
