#include "erp_module/src/visit/vo/visit_photo_paths.h"

#include <gtest/gtest.h>

namespace {

struct VisitPhotoPathCase {
    const char* reference;
    bool local;
    std::optional<std::string> uploadName;
};

TEST(VisitPhotoPathsTest, TheSchemeDecidesAndOnlyPlainNamesReachTheUploadFolder) {
    const VisitPhotoPathCase cases[] = {
        {"-watermark-1766200000000.png", true, "-watermark-1766200000000.png"},
        {"photo.jpg", true, "photo.jpg"},
        {"https://cdn.example/2026-12-20-a1b2-c3d4-e5f6.png", false, std::nullopt},
        {"http://cdn.example/x.png", false, std::nullopt},
        {"../../x", true, std::nullopt},
        {"/etc/passwd", true, std::nullopt},
        {"sub\\x.png", true, std::nullopt},
        {"..", true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(erp_module::isLocalImagePath(c.reference), c.local);
        EXPECT_EQ(erp_module::uploadFolderPhotoName(c.reference), c.uploadName);
    }
}

TEST(VisitPhotoPathsTest, ASavedReferenceBecomesADeviceOrServerTileWithANewKey) {
    const auto device = erp_module::imageFromPath("-watermark-1.png");
    EXPECT_EQ(device.type, 1);
    EXPECT_EQ(device.localFilePath, "-watermark-1.png");
    EXPECT_EQ(device.randomKey.size(), 20u);
    const auto server = erp_module::imageFromPath("https://cdn.example/a-b-c.png");
    EXPECT_EQ(server.type, 2);
    EXPECT_EQ(server.imageURL, "https://cdn.example/a-b-c.png");
    EXPECT_NE(server.randomKey, device.randomKey);
}

}  // namespace
