// PrintPdfGen.generate of a 500-line invoice with its tax summary (500 rate groups), the font
// registered and the logo in the image cache: building the blocks, laying out and writing the
// pages. Goal on one core: under 1 s, wall clock (the layout runs on a pool thread).

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/print_pdf_gen.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using erp_module::Json;

Json printBenchFixture(const char* name) {
    std::ifstream in(std::string(PAVU_PRINT_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json printBenchInvoice(int lines) {
    Json document = printBenchFixture("invoice.json");
    document["form"]["etimsInfo"].erase("taxSummary");  // the summary from the lines' rate groups
    Json info = Json::array();
    for (int i = 1; i <= lines; ++i) {
        Json line = Json::object();
        line["specData"]["skuCode"] = "SKU-" + std::to_string(i);
        line["goodsData"]["name"] = "Item number " + std::to_string(i);
        line["data"] = "note of line " + std::to_string(i);
        line["multiUnitInfoName"] = "Pc";
        line["nums"] = i % 3 == 0 ? Json("1.5") : Json(2);
        line["priceIncludingTax"] = std::to_string(100 + i) + ".25";
        line["discountType"] = 1;
        line["discount"] = "2.5";
        line["goodTaxRate"] = std::to_string(i) + ".5";
        line["priceTaxIncluded"] = std::to_string(200 + i) + ".50";
        line["goodTaxAmount"] = "3.21";
        line["localTotal"] = std::to_string(300 + i);
        line["localGoodTaxAmount"] = "3.21";
        info.push_back(line);
    }
    document["info"] = info;
    return document;
}

QByteArray printBenchLogo() {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(QColor(0, 90, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void BM_PrintPdfGenerate500Lines(benchmark::State& state) {
    devserver::DevServer server;
    server.start();
    server.setFile("logo_800x800.jpg", {.content = printBenchLogo().toStdString()});
    auto t = erp_module::PrintTemplateEntity::fromJson(printBenchFixture("full_template.json"));
    t.company->companyLogo->value = server.origin() + "/files/logo";
    const erp_module::PrintPdfGen generator({.fontAssetPath = QStringLiteral(PAVU_ERP_FONT_PATH),
                                             .downloadedFont = [] { return std::optional<QByteArray>(); }});
    const Json document = printBenchInvoice(500);
    // the first run registers the font and puts the logo into the image cache
    auto first = pavu_test::await(generator.generate(document, t));
    if (first.isLeft()) state.SkipWithError(first.left().toStdString().c_str());
    for (auto _ : state) {
        auto pdf = pavu_test::await(generator.generate(document, t));
        benchmark::DoNotOptimize(pdf);
    }
    server.stop();
}
BENCHMARK(BM_PrintPdfGenerate500Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
