#include "erp_module/src/visit/vo/visit_photo_paths.h"

#include <gtest/gtest.h>

namespace {

struct VisitPhotoPathCase {
    const char* reference;
    bool local;
    std::optional<std::string> uploadName;
};

TEST(VisitPhotoPathsTest, ThreeDashPartsInTheLastSegmentMeanLocalAndOnlyPlainNamesReachTheUploadFolder) {
    const VisitPhotoPathCase cases[] = {
        {"-watermark-1766200000000.png", true, "-watermark-1766200000000.png"},
        {"a-b-c-d-e-f.jpg", true, "a-b-c-d-e-f.jpg"},
        {"a-b-c.jpg", true, "a-b-c.jpg"},
        {"a-b-c-d-e.jpg", true, "a-b-c-d-e.jpg"},
        {"photo-1.jpg", false, std::nullopt},
        {"photo.jpg", false, std::nullopt},
        {"https://cdn.example/a-b.png", false, std::nullopt},
        {"https://cdn.example/photo.png", false, std::nullopt},
        {"http://cdn.example/a-b-c-d-e-f.png", true, std::nullopt},
        {"x-y-z/photo.png", false, std::nullopt},
        {"/etc/a-b-c", true, std::nullopt},
        {"..\\a-b-c", true, std::nullopt},
        {"../../x", false, std::nullopt},
        {"", false, std::nullopt},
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
    const auto server = erp_module::imageFromPath("https://cdn.example/a-b.png");
    EXPECT_EQ(server.type, 2);
    EXPECT_EQ(server.imageURL, "https://cdn.example/a-b.png");
    EXPECT_NE(server.randomKey, device.randomKey);
}

}  // namespace
