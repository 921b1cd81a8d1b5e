/*
 * Runs a processing step over a picture's bytes and falls back to the untouched input when the
 * step throws a std::exception, so a failing step does not stop the caller.
 */
#include "core_module/src/ui/file_picker/image/abs_image_process.h"

#include "core_base/src/base/app_log.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <exception>

namespace core_module {

QCoro::Task<QByteArray> AbsImageProcess::run(QByteArray bytes) {
    const QString name = typeName();
    app_log::debug(QStringLiteral("***************") + name +
                   QStringLiteral(" start process***************"));
    QByteArray result;
    try {
        // process() gets its own copy, which leaves bytes intact for the fallback below.
        result = co_await process(bytes);
    } catch (const std::exception& e) {
        app_log::debug(name + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
        co_return bytes;
    }
    app_log::debug(QStringLiteral("***************") + name +
                   QStringLiteral(" complete process***************"));
    co_return result;
}

QCoro::Task<QByteArray> ImageCompressProcess::process(QByteArray) {
    throw UnimplementedError("no image compressor on this platform");
    // Never reached, but it makes the function a coroutine, so the exception travels in the task
    // and surfaces at run()'s co_await.
    co_return QByteArray();
}

}  // namespace core_module
