#include "core_module/src/diff/diff.h"

#include "engine/app_binding.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

namespace core_module {

Diff& Diff::instance() {
    static Diff diff(engine::AppBinding::messenger());
    return diff;
}

Diff::Diff(engine::BinaryMessenger* messenger) : messenger_(messenger) {}

QCoro::Task<Either<QString, std::optional<int>>> Diff::versionCode() {
    if (!messenger_) co_return Left(QStringLiteral("no engine"));
    const auto outcome = co_await engine::invokeMethodAsync(engine::MethodChannel(messenger_, kChannel), "versionCode");
    using Kind = engine::MethodCallOutcome::Kind;
    if (outcome.kind == Kind::Error) co_return Left(QString::fromStdString(outcome.errorCode));
    if (outcome.kind != Kind::Success) co_return Left(QStringLiteral("versionCode not answered"));
    if (outcome.value.IsNull()) co_return Right(std::optional<int>());
    if (!outcome.value.IsInteger()) co_return Left(QStringLiteral("versionCode is not an integer"));
    co_return Right(std::optional<int>(static_cast<int>(outcome.value.LongValue())));
}

namespace {
// Built outside any coroutine: GCC 12 rejects literals in braced initialisers inside coroutines.
engine::EncodableValue patchArguments(const QString& newMd5, const QString& patchFile, int versionCode) {
    return engine::EncodableMap{{engine::EncodableValue("patchFile"), engine::EncodableValue(patchFile.toStdString())},
                                {engine::EncodableValue("versionCode"), engine::EncodableValue(versionCode)},
                                {engine::EncodableValue("newMd5"), engine::EncodableValue(newMd5.toStdString())}};
}
}  // namespace

void Diff::applyPatch(const QString& newMd5, const QString& patchFile, int versionCode) {
    if (!messenger_) return;
    engine::MethodChannel(messenger_, kChannel)
        .InvokeMethod("applyPatch", std::make_unique<engine::EncodableValue>(patchArguments(newMd5, patchFile, versionCode)));
}

}  // namespace core_module
