#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The server's upgrade offer.
struct UpgradeEntity {
    PAVU_ENTITY(UpgradeEntity);
    PAVU_FIELD(Opt<int64_t>, remindFrequency);  // 1 once per installed/offered pair, 2 once per run
    PAVU_FIELD(Opt<std::string>, notice);
    PAVU_FIELD(Opt<int64_t>, forcedUpgrade);  // 2 forced, 1 optional
    PAVU_FIELD(Opt<int64_t>, versionCode);
    PAVU_FIELD(Opt<std::string>, versionName);
    PAVU_FIELD(Opt<std::string>, description);
    PAVU_FIELD(Opt<std::string>, shopJumpUrl);
    PAVU_FIELD(Opt<std::string>, apkDownLoadUrl);
    PAVU_FIELD(Opt<std::string>, downloadUrl);
    PAVU_FIELD(Opt<std::string>, fileHash);  // SHA-256 of the installer; see afterRead
    PAVU_FIELD(Opt<std::string>, packageName);
    PAVU_FIELD(Opt<std::string>, diffFile);
    PAVU_FIELD(Opt<std::string>, diffFileMd5);
    PAVU_FIELD(Opt<std::string>, afterPatchFileMd5);
    PAVU_FIELD(Opt<double>, fileSize);

    // A hash only counts when the server sent it as text: a number is no digest.
    static void afterRead(UpgradeEntity& entity, const json::Json& map);
};

}  // namespace data_module
