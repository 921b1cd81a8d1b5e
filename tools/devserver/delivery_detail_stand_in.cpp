/*
 * Answers requests on a list of delivery orders held in memory: reading one, shipping or revoking
 * some, removing some. load() replaces the list from the seed file; serve() finds orders by the id
 * inside their "form" and changes them in place under the mutex. A request with an id not held
 * here is declined as a whole before anything changes. Changes are not written back to the seed
 * file.
 */
#include "tools/devserver/delivery_detail_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using DeliveryJson = nlohmann::ordered_json;

constexpr const char* kDeliveryPrefix = "/api/business/saleOutboundOrder/";

int64_t deliveryInteger(const DeliveryJson& value, int64_t fallback) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

int64_t deliveryIdOf(const DeliveryJson& order) {
    const auto form = order.value("form", DeliveryJson::object());
    return form.is_object() ? deliveryInteger(form.value("id", DeliveryJson()), -1) : -1;
}

}  // namespace

struct DeliveryDetailStandIn::Impl {
    std::mutex mutex;
    DeliveryJson orders = DeliveryJson::array();

    // The pointer leads into the array, so it is good only under the mutex and until an order is
    // erased.
    DeliveryJson* find(int64_t id) {
        for (auto& order : orders)
            if (deliveryIdOf(order) == id) return &order;
        return nullptr;
    }

    // The body's ids when every one names an order of this stand-in; empty otherwise.
    std::vector<int64_t> ownIds(const DeliveryJson& body) {
        std::vector<int64_t> ids;
        const auto list = body.is_object() ? body.value("id", DeliveryJson::array()) : DeliveryJson::array();
        if (!list.is_array()) return ids;
        for (const auto& id : list) {
            const int64_t value = deliveryInteger(id, -1);
            // One unknown id empties the result: with 11 held and 99 not, [11, 99] gives no ids,
            // and serve() passes the entire request on without applying part of it.
            if (!find(value)) return {};
            ids.push_back(value);
        }
        return ids;
    }

    // Erasing invalidates the iterator, so the inner loop ends at once. An id repeated in the
    // request finds nothing the second time and is passed over.
    void destroy(const std::vector<int64_t>& ids) {
        for (const auto id : ids)
            for (auto it = orders.begin(); it != orders.end(); ++it)
                if (deliveryIdOf(*it) == id) {
                    orders.erase(it);
                    break;
                }
    }
};

DeliveryDetailStandIn::DeliveryDetailStandIn() : d(std::make_unique<Impl>()) {}

DeliveryDetailStandIn::~DeliveryDetailStandIn() = default;

bool DeliveryDetailStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const auto seed = DeliveryJson::parse(*in, nullptr, false);
    // A missing "orders" reads as null and is refused here, so the const operator[] below meets a
    // key that exists.
    if (!seed.is_object() || !seed.value("orders", DeliveryJson()).is_array()) return false;
    std::lock_guard lock(d->mutex);
    d->orders = seed["orders"];
    return true;
}

bool DeliveryDetailStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kDeliveryPrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kDeliveryPrefix).size());
    // An empty body reads as {}. One that does not parse is no object, so ownIds() returns nothing
    // and the POST is declined.
    const auto body = DeliveryJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    DeliveryJson info;
    {
        std::lock_guard lock(d->mutex);
        if (name == "info" && req.method == "GET") {
            const auto* order = d->find(deliveryInteger(DeliveryJson(req.get_param_value("id")), -1));
            if (!order) return false;
            // Copied, because the answer is written after the lock is released.
            info = *order;
        } else if (name == "examine" && req.method == "POST") {
            const auto ids = d->ownIds(body);
            if (ids.empty()) return false;
            // The body is an object by now, or ids would be empty. A value other than 1, or none,
            // revokes.
            const bool shipped = deliveryInteger(body.value("changeStatus", DeliveryJson()), 0) == 1;
            for (const auto id : ids) {
                // find() cannot return null: ownIds() found each id under this same lock.
                auto& form = (*d->find(id))["form"];
                form["examine"] = shipped;
                form["ment"] = shipped ? 4 : 0;
            }
            info = true;
        } else if (name == "destroy" && req.method == "POST") {
            const auto ids = d->ownIds(body);
            if (ids.empty()) return false;
            // info stays null, and the answer carries it so.
            d->destroy(ids);
        } else {
            return false;
        }
    }
    DeliveryJson envelope = DeliveryJson::object();
    envelope["code"] = "1";
    envelope["message"] = "success";
    envelope["info"] = std::move(info);
    res.set_content(envelope.dump(-1, ' ', false, DeliveryJson::error_handler_t::replace),
                    "application/json;charset=UTF-8");
    return true;
}

}  // namespace devserver
