// The offline package's zip, unpacked under the limits the package install uses.
#include "core_base/src/download/file_operations.h"
#include "data_module/src/sync_worker/unzip_offline_package_handler.h"
#include "fuzz/fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

// Removed when the fuzzer exits.
QString offlineUnpackFolder() {
    static const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("pavu-fuzz-unpack-XXXXXX")));
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QDir root(offlineUnpackFolder());
    root.mkpath(QStringLiteral("."));
    const QString zip = root.filePath(QStringLiteral("package.zip"));
    {
        QFile file(zip);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // a small maximum: what the fuzzer makes is never a real package
    auto limits = data_module::offlinePackageUnzipLimits(64 * 1024 * 1024);
    (void)core_module::unzipToDirectory(zip, root.filePath(QStringLiteral("out")), limits);
    QDir(root.filePath(QStringLiteral("out"))).removeRecursively();
    return 0;
}
