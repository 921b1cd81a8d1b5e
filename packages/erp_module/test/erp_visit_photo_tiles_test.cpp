#include "erp_json_support.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "erp_module/src/visit/widget/img_water_info.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QDateTime>

#include <set>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using VisitTiles = std::vector<UploadImgTemp>;

UploadImgTemp visitTilePhoto(std::string name) {
    UploadImgTemp tile;
    tile.type = 1;
    tile.localFilePath = std::move(name);
    tile.randomKey = VisitUtils::randomKey();
    return tile;
}

std::vector<int64_t> visitTileTypes(const VisitTiles& tiles) {
    std::vector<int64_t> types;
    for (const auto& tile : tiles) types.push_back(tile.type);
    return types;
}

TEST(VisitPhotoTilesTest, RandomKeysAreTwentyLettersOrDigits) {
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        const auto key = VisitUtils::randomKey();
        ASSERT_EQ(key.size(), 20u);
        for (const char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 200u);
}

TEST(VisitPhotoTilesTest, ASavedListBecomesDeviceAndServerTilesInOrder) {
    SubTaskSaveTemp saved;
    saved.img = "-watermark-1766200000001.png,,https://cdn.example/2026-12.png,shelf-1-a.jpg";
    const VisitTiles tiles = VisitUtils::imagesFromSaveTemp(saved);
    ASSERT_EQ(visitTileTypes(tiles), (std::vector<int64_t>{1, 2, 1}));  // the empty piece makes none
    EXPECT_EQ(tiles[0].localFilePath, "-watermark-1766200000001.png");
    EXPECT_EQ(tiles[1].imageURL, "https://cdn.example/2026-12.png");
    EXPECT_NE(tiles[0].randomKey, tiles[2].randomKey);
    EXPECT_TRUE(VisitUtils::imagesFromSaveTemp(std::nullopt).empty());
    EXPECT_TRUE(VisitUtils::imagesFromSaveTemp(SubTaskSaveTemp{}).empty());
    EXPECT_FALSE(VisitUtils::saveTempFromText("not json").has_value());
    EXPECT_FALSE(VisitUtils::saveTempFromText("[1]").has_value());
}

TEST(VisitPhotoTilesTest, TheAddTileFollowsTheLimitAndTheEditableFlag) {
    struct Case {
        const char* name;
        int photos;
        bool endsWithAdd;
        int maximum;
        bool editable;
        std::vector<int64_t> after;
    };
    const Case cases[] = {
        {"empty, editable", 0, false, 6, true, {0}},
        {"empty, read-only", 0, false, 6, false, {}},
        {"two of three", 2, false, 3, true, {1, 1, 0}},
        {"three of three", 3, false, 3, true, {1, 1, 1}},
        {"already ends with the add tile", 1, true, 6, true, {1, 0}},
        {"six of six", 6, false, 6, true, {1, 1, 1, 1, 1, 1}},
        {"photos, read-only", 2, false, 6, false, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VisitTiles tiles;
        for (int i = 0; i < c.photos; ++i) tiles.push_back(visitTilePhoto("p" + std::to_string(i) + ".jpg"));
        if (c.endsWithAdd) tiles.push_back(VisitUtils::addTile());
        VisitUtils::appendAddSlot(tiles, c.maximum, c.editable);
        EXPECT_EQ(visitTileTypes(tiles), c.after);
    }
}

TEST(VisitPhotoTilesTest, RemovalAndTheValuesOfAGrid) {
    VisitTiles tiles{visitTilePhoto("-watermark-1.png"), imageFromPath("https://cdn.example/a.png"),
                     visitTilePhoto("-watermark-2.png"), VisitUtils::addTile()};
    EXPECT_EQ(VisitUtils::photoCount(tiles), 3);
    EXPECT_EQ(VisitUtils::localPaths(tiles), "-watermark-1.png,-watermark-2.png");
    EXPECT_EQ(VisitUtils::photoPaths(tiles), "-watermark-1.png,https://cdn.example/a.png,-watermark-2.png");
    const QStringList preview = VisitUtils::previewImages(tiles);
    ASSERT_EQ(preview.size(), 2);  // the device photos win over the server pictures
    EXPECT_TRUE(preview[0].endsWith(QStringLiteral("/upload/-watermark-1.png")));

    VisitUtils::removeTile(tiles, tiles[0].randomKey);
    EXPECT_EQ(VisitUtils::localPaths(tiles), "-watermark-2.png");
    VisitUtils::removeTile(tiles, tiles[1].randomKey);
    EXPECT_EQ(VisitUtils::previewImages(tiles), QStringList{QStringLiteral("https://cdn.example/a.png")});
}

TEST(VisitPhotoTilesTest, TheCaptionHasFourLinesWithAnAddressAndThreeWithout) {
    config_module::SymbolConfig symbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    config_module::Config::setSymbol(symbol);
    const QDateTime at(QDate(2026, 12, 20), QTime(9, 5, 7));
    const ImgWaterInfo info{.customerName = "Mama Mboga Stores", .subTaskName = "Shelf photo"};
    LocationDesc place;
    place.address = "Kenyatta Avenue, Nairobi";
    EXPECT_EQ(
        VisitUtils::watermarkText(info, place, at),
        QStringLiteral("Shelf photo\nMama Mboga Stores\nKenyatta Avenue, Nairobi\n20/12/2026 09:05:07"));
    LocationDesc noAddress;
    noAddress.address = "";
    for (const auto& location : {std::optional<LocationDesc>{}, std::optional<LocationDesc>{noAddress}})
        EXPECT_EQ(VisitUtils::watermarkText(info, location, at),
                  QStringLiteral("Shelf photo\nMama Mboga Stores\n20/12/2026 09:05:07"));
    config_module::Config::setSymbol({});
}

// The upload rows of saved sub-tasks, each kind with device photos, server pictures and what
// must never become a row.
class VisitPhotoUploadRowsTest : public ErpJsonTest {
protected:
    void SetUp() override {
        ErpJsonTest::SetUp();
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
    }
    void TearDown() override {
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        ErpJsonTest::TearDown();
    }
    static std::string savedValue(const char* img, const char* img2 = nullptr) {
        SubTaskSaveTemp saved;
        saved.img = img;
        if (img2) saved.img2 = img2;
        return saved.toJsonText();
    }
    bool logged(const QString& part) const {
        for (const auto& record : recorder->records)
            if (record.level == QLatin1String("warn") && record.message.contains(part)) return true;
        return false;
    }
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
};

struct VisitUploadRow {
    std::string path;
    int type;
    std::string ext;
    bool operator==(const VisitUploadRow&) const = default;
};

std::vector<VisitUploadRow> visitUploadRows(const std::vector<core_module::PavuUploadFile>& files) {
    std::vector<VisitUploadRow> rows;
    for (const auto& file : files) rows.push_back({file.path, file.type.value_or(-1), file.ext.value_or("")});
    return rows;
}

TEST_F(VisitPhotoUploadRowsTest, OnlyDevicePhotosOfEachKindBecomeRows) {
    const std::string forms = R"([
        {"id":"r1","name":"Shelf","formType":"pic"},
        {"id":"r2","name":"Phone","formType":"PhoneModel"},
        {"id":"r3","name":"Brand","formType":"BrandPOSM"},
        {"id":"r4","name":"Note","formType":"text"},
        {"id":"r5","name":"Receipt","formType":"receipt"},
        {"id":"r6","name":"Empty","formType":"pic"}])";
    const std::string answers = R"([
        {"id":"r1","name":"Shelf","data":"-watermark-1766200000001.png,https://cdn.example/2026-12-20-a1b2-c3d4.png"},
        {"id":"r2","name":"Phone","data":"-watermark-1766200000002.png"},
        {"id":"r3","name":"Brand","data":"https://cdn.example/b.png"},
        {"id":"r4","name":"Note","data":"-watermark-1766200000009.png"},
        {"id":"r5","name":"Receipt","data":"1766200000010.jpg"},
        {"id":"r6","name":"Empty","data":""}])";
    struct Case {
        const char* name;
        std::string customForms;
        std::string value;
        int64_t ruleType;
        std::vector<VisitUploadRow> rows;
    };
    const std::string stamped = "-watermark-1766200000000.png";
    const Case cases[] = {
        {"store photos: a device photo and a server picture",
         "",
         savedValue("-watermark-1766200000000.png,https://cdn.example/2026-12-20-a1b2-c3d4.png"),
         1,
         {{stamped, 1, "7350"}}},
        {"goods display", "", savedValue("-watermark-1766200000000.png"), 2, {{stamped, 2, "7350"}}},
        {"kind 3: img first, then img2",
         "",
         savedValue("-watermark-1766200000000.png", "-watermark-1766200000005.png,https://cdn.example/c.png"),
         3,
         {{stamped, 3, "7350"}, {"-watermark-1766200000005.png", 3, "7350"}}},
        {"feedback ignores img2",
         "",
         savedValue("-watermark-1766200000000.png", "-watermark-1766200000005.png"),
         4,
         {{stamped, 4, "7350"}}},
        {"custom form: only its watermarked photo controls",
         forms,
         answers,
         6,
         {{"-watermark-1766200000001.png", 6, "7350"}, {"-watermark-1766200000002.png", 6, "7350"}}},
        {"server pictures only",
         "",
         savedValue("https://cdn.example/a.png,http://cdn.example/b-c.png"),
         1,
         {}},
        {"no saved value", "", "", 1, {}},
        {"an empty img", "", savedValue(""), 2, {}},
        {"a saved value that is no JSON", "", "{img:", 1, {}},
        {"a custom form without answers", forms, "", 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto images = VisitTaskImagePathUtil::getVisitImages(c.customForms, 7350, c.value, c.ruleType);
        EXPECT_EQ(visitUploadRows(toUploadFiles(images)), c.rows);
    }
}

TEST_F(VisitPhotoUploadRowsTest, AReferenceOutsideTheUploadFolderMakesNoRowAndIsLogged) {
    const auto images = VisitTaskImagePathUtil::getVisitImages(
        "", 7351, savedValue("../../x-a-b,/etc/passwd-a-b,-watermark-1766200000000.png"), 1);
    EXPECT_EQ(visitUploadRows(toUploadFiles(images)),
              (std::vector<VisitUploadRow>{{"-watermark-1766200000000.png", 1, "7351"}}));
    EXPECT_TRUE(logged(QStringLiteral("../../x-a-b")));
    EXPECT_TRUE(logged(QStringLiteral("/etc/passwd-a-b")));
    EXPECT_TRUE(logged(QStringLiteral("7351")));
}

TEST_F(VisitPhotoUploadRowsTest, RecordsKeepTheNetworkPathAndTheRowsOnlyTheDeviceOnes) {
    const auto images = VisitTaskImagePathUtil::getVisitImages(
        "", 57, savedValue("-watermark-1766200000000.png,https://cdn.example/a.png"), 2);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].pickImgType, 1);
    EXPECT_EQ(images[1].pickImgType, 2);
    EXPECT_EQ(images[1].netWorkPath, "https://cdn.example/a.png");
    EXPECT_EQ(images[1].visitImgType, 2);
    EXPECT_EQ(images[1].taskId, 57);
    const auto rows = toUploadFiles(images);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].url, "");
    EXPECT_FALSE(rows[0].doneFlag.has_value());
}

}  // namespace
}  // namespace erp_module::test
