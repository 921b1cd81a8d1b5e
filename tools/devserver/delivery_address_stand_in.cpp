/*
 * Keeps customers' address books in memory and answers the list, save and delete requests for
 * them. load() fills the map from the seed file; serve() then matches path and method and hands
 * the request to one of Impl's handlers. serve() holds the mutex for the whole call, so the
 * handlers take no lock themselves and must not be called without it. When serve() returns false
 * the response is untouched and the caller tries its next responder.
 */
#include "tools/devserver/delivery_address_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

namespace {

using AddressJson = nlohmann::ordered_json;

constexpr const char* kAddressListPath = "/api/base/deliveryAddress/getAddressList";
constexpr const char* kAddressSavePath = "/api/base/deliveryAddress/save";
constexpr const char* kAddressDestroyPath = "/api/base/deliveryAddress/destroy";
constexpr const char* kAddressJsonType = "application/json;charset=UTF-8";
constexpr int64_t kAddressFirstNewId = 5301;

std::string addressEnvelope(const std::string& code, const std::string& message, AddressJson info) {
    AddressJson body = AddressJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    // Bytes that are not UTF-8 come out as U+FFFD; the default error handler would throw on them.
    return body.dump(-1, ' ', false, AddressJson::error_handler_t::replace);
}

// Ids arrive as numbers or as text, so 12 and "12" both give 12. Text that std::stoll refuses, and
// values of other types, give 0, which save() takes as "no id".
int64_t addressInteger(const AddressJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return 0;
}

int64_t addressQueryId(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? addressInteger(AddressJson(req.get_param_value(name))) : 0;
}

}  // namespace

struct DeliveryAddressStandIn::Impl {
    std::mutex mutex;
    std::map<int64_t, AddressJson> books;  // customer id to its list
    int64_t nextId = kAddressFirstNewId;

    void list(const httplib::Request& req, httplib::Response& res) {
        // operator[] adds no book here, since serve() has checked that the customer has one.
        res.set_content(addressEnvelope("1", "success", books[addressQueryId(req, "customerId")]),
                        kAddressJsonType);
    }
    void save(const httplib::Request& req, httplib::Response& res) {
        AddressJson address = AddressJson::parse(req.body, nullptr, false);
        if (!address.is_object()) {
            res.set_content(addressEnvelope("400", "address must be a JSON object", nullptr),
                            kAddressJsonType);
            return;
        }
        const int64_t id = address.contains("id") ? addressInteger(address["id"]) : 0;
        AddressJson stored = AddressJson::object();
        stored["customerId"] = address.value("customerId", AddressJson(0));
        // An id of 0 or none draws the next new one: the first such save gets 5301, the second
        // 5302. An id sent as text is stored as a number.
        stored["id"] = id != 0 ? id : nextId++;
        // The two ids were placed first and the ordered JSON keeps that order; skipping them here
        // keeps the sent id from overwriting the one settled above.
        for (const auto& [key, value] : address.items())
            if (key != "customerId" && key != "id") stored[key] = value;
        AddressJson& book = books[addressInteger(stored["customerId"])];
        // A customer's first save finds the null that operator[] has just made, which must be a
        // list before it is searched and appended to.
        if (!book.is_array()) book = AddressJson::array();
        bool replaced = false;
        for (auto& entry : book)
            if (addressInteger(entry.value("id", AddressJson(0))) == addressInteger(stored["id"])) {
                entry = stored;
                replaced = true;
            }
        if (!replaced) book.push_back(stored);
        res.set_content(addressEnvelope("1", "success", stored), kAddressJsonType);
    }
    void destroy(const httplib::Request& req, httplib::Response& res) {
        const int64_t id = addressQueryId(req, "id");
        // The request names no customer, so every book is rebuilt without the id. An emptied book
        // stays in the map, and its customer is still answered with an empty list.
        for (auto& [customer, book] : books) {
            AddressJson kept = AddressJson::array();
            for (const auto& entry : book)
                if (addressInteger(entry.value("id", AddressJson(0))) != id) kept.push_back(entry);
            book = std::move(kept);
        }
        res.set_content(addressEnvelope("1", "success", true), kAddressJsonType);
    }
};

DeliveryAddressStandIn::DeliveryAddressStandIn() : d(std::make_unique<Impl>()) {}
DeliveryAddressStandIn::~DeliveryAddressStandIn() = default;

bool DeliveryAddressStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const AddressJson books = AddressJson::parse(*in, nullptr, false);
    if (!books.is_object()) return false;
    std::lock_guard lock(d->mutex);
    for (const auto& [customer, list] : books.items()) {
        if (!list.is_array()) return false;
        d->books[addressInteger(AddressJson(customer))] = list;
    }
    return true;
}

bool DeliveryAddressStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(d->mutex);
    if (req.path == kAddressListPath && req.method == "GET") {
        // Once a save has made a book for a customer who had none, that book is answered instead
        // of the seed routes' list.
        if (!d->books.count(addressQueryId(req, "customerId"))) return false;
        d->list(req, res);
        return true;
    }
    if (req.path == kAddressSavePath && req.method == "POST") {
        d->save(req, res);
        return true;
    }
    if (req.path == kAddressDestroyPath && req.method == "GET") {
        d->destroy(req, res);
        return true;
    }
    return false;
}

}  // namespace devserver
