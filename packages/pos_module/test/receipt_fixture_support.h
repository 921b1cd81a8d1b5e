/*
 * Turns a JSON fixture into the values a receipt is rendered from. loadFixture reads the named
 * file and passes the parsed document to readFixture, which decodes the order, print data and
 * template with the data module's converters and copies the store's texts by hand.
 * readDisplayFields then adds to the decoded order what its own decoding leaves out, so it has to
 * run after it.
 */
#pragma once

#include "tests/support/test_paths.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The receipt fixtures of receipt_fixtures/: an order, its print data, a template and a store.
namespace pos_module::testing {

using nlohmann::ordered_json;

inline QString fixtureDir() {
    return QString::fromStdString(
        (pavu_test::sourceDir() / "packages/pos_module/test/receipt_fixtures").string());
}

// A null "template" leaves receiptTemplate empty and a null "printData" leaves printData as
// constructed, so a fixture can stand for a sale without either.
struct ReceiptFixture {
    data_module::OrdersVo order;
    EtimsPrintData printData;
    std::optional<data_module::ReceiptEntity> receiptTemplate;
    ReceiptStoreInfo store;
};

// A missing key and a null both give nullopt. A value that is not a string comes back in its JSON
// spelling, so the number 12.5 becomes "12.5".
inline std::optional<std::string> textAt(const ordered_json& map, const char* key) {
    if (!map.contains(key) || map.at(key).is_null()) return std::nullopt;
    return map.at(key).is_string() ? map.at(key).get<std::string>() : map.at(key).dump();
}

// The fields a body keeps in memory only, which the screens set before printing.
inline void readDisplayFields(const ordered_json& json, data_module::OrdersVo& order) {
    const auto& form = json.at("form");
    // The order must have been decoded with its form and its goods lines present, since both are
    // dereferenced here.
    auto& f = *order.form;
    f.actualAmount = textAt(form, "actualAmount");
    f.returnTotal = textAt(form, "returnTotal");
    f.returnDiscount = textAt(form, "returnDiscount");
    f.gmtCreateSecStr = textAt(form, "gmtCreateSecStr");
    f.returnTimeSecStr = textAt(form, "returnTimeSecStr");
    f.peopleName = textAt(form, "peopleName");
    if (form.contains("paymentIdentifier"))
        f.paymentIdentifier = form.at("paymentIdentifier").get<std::vector<std::string>>();
    // Lines are paired by position: decoded line i takes its texts from JSON line i, and at()
    // throws if the JSON has fewer lines.
    for (std::size_t i = 0; i < order.posInfoList->size(); ++i) {
        const auto& line = json.at("posInfoList").at(i);
        auto& l = (*order.posInfoList)[i];
        l.goodsName = textAt(line, "goodsName");
        l.specificationAttribute = textAt(line, "specificationAttribute");
        l.saleTaxRate = textAt(line, "saleTaxRate");
        if (line.contains("returnSerial"))
            l.returnSerial = line.at("returnSerial").get<std::vector<std::string>>();
        if (line.contains("isFullReturn")) l.isFullReturn = line.at("isFullReturn").get<bool>();
        if (line.contains("promotionActType") && !line.at("promotionActType").is_null())
            l.promotionActType = line.at("promotionActType").get<int64_t>();
    }
}

inline ReceiptFixture readFixture(const ordered_json& json) {
    ReceiptFixture f;
    f.order = data_module::OrdersVo::fromJson(json.at("order")).right();
    readDisplayFields(json.at("order"), f.order);
    // The keys "printData" and "template" must exist even when their value is null, because at()
    // throws on a missing key. The store's name and address may be left out.
    if (!json.at("printData").is_null())
        f.printData = data_module::jsonConvert().convert<data_module::EtimsInfoEntity>(json.at("printData"));
    if (!json.at("template").is_null())
        f.receiptTemplate =
            data_module::jsonConvert().convert<data_module::ReceiptEntity>(json.at("template"));
    const auto& store = json.at("store");
    if (store.contains("name")) f.store.name = QString::fromStdString(store.at("name").get<std::string>());
    if (store.contains("address"))
        f.store.address = QString::fromStdString(store.at("address").get<std::string>());
    return f;
}

inline ReceiptFixture loadFixture(const QString& name) {
    QFile file(QDir(fixtureDir()).filePath(name + ".json"));
    // The expectation does not stop the function. For a file that cannot be opened it reports the
    // name, and the parse of the empty text then throws.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return readFixture(ordered_json::parse(file.readAll().toStdString()));
}

}  // namespace pos_module::testing
