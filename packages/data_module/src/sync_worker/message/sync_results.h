#pragma once

// Result types of the requests that are not entities of their own.

#include "data_module/generated/json/json_field.h"

#include <string>

namespace data_module {

// The answer to UnZipOfflinePackageMessage: UnZipOfflinePackageSuccessful, or
// UnZipOfflinePackageFailure with its UnZipOfflinePackageFailureType (fileNotFound,
// unzipFailed, verificationFailed).
struct UnZipOfflinePackageResult {
    PAVU_ENTITY(UnZipOfflinePackageResult);
    PAVU_FIELD(std::string, result) = "UnZipOfflinePackageSuccessful";
    PAVU_FIELD(Opt<std::string>, type);

    bool isSuccessful() const { return result == "UnZipOfflinePackageSuccessful"; }
};

}  // namespace data_module
