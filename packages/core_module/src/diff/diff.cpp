#include "core_module/src/diff/diff.h"

#include <QCoreApplication>

#include "core_base/src/download/task_queue.h"
#include "engine/app_binding.h"
#include "engine/method_channel.h"
#include "engine/method_result.h"

namespace core_module {

Diff& Diff::instance() {
    static Diff diff(nullptr);
    return diff;
}

Diff::Diff(engine::BinaryMessenger* messenger) : messenger_(messenger) {}

engine::BinaryMessenger* Diff::messenger() const {
    return messenger_ != nullptr ? messenger_ : engine::AppBinding::messenger();
}

namespace {

using VersionAnswer = Either<QString, std::optional<int>>;

// Completes the waiting call from the event loop, also when the runner drops the call unanswered.
class VersionCodeResult : public engine::MethodResult {
public:
    explicit VersionCodeResult(Completer<VersionAnswer> done) : done_(std::move(done)) {}
    ~VersionCodeResult() override {
        if (!answered()) finish(Left(QStringLiteral("versionCode not answered")));
    }

protected:
    void SuccessInternal(const engine::EncodableValue& value) override {
        if (value.IsNull()) return finish(Right(std::optional<int>()));
        if (!value.IsInteger()) return finish(Left(QStringLiteral("versionCode is not an integer")));
        finish(Right(std::optional<int>(static_cast<int>(value.LongValue()))));
    }
    void ErrorInternal(const std::string& code, const std::string&, const engine::EncodableValue&) override {
        finish(Left(QString::fromStdString(code)));
    }
    void NotImplementedInternal() override { finish(Left(QStringLiteral("versionCode not answered"))); }

private:
    void finish(VersionAnswer answer) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = done_, answer = std::move(answer)]() mutable { done.complete(answer); },
            Qt::QueuedConnection);
    }
    Completer<VersionAnswer> done_;
};

}  // namespace

// Awaits its own result object rather than engine::invokeMethodAsync, whose awaited temporary
// GCC 12 destroys twice.
QCoro::Task<Either<QString, std::optional<int>>> Diff::versionCode() {
    auto* messenger = this->messenger();
    if (!messenger) co_return Left(QStringLiteral("no engine"));
    Completer<VersionAnswer> done;
    engine::MethodChannel(messenger, kChannel)
        .InvokeMethod("versionCode", nullptr, std::make_unique<VersionCodeResult>(done));
    auto answer = done.future();
    VersionAnswer result = co_await answer;
    co_return result;
}

namespace {
// Built outside any coroutine: GCC 12 rejects literals in braced initialisers inside coroutines.
engine::EncodableValue patchArguments(const QString& newMd5, const QString& patchFile, int versionCode) {
    return engine::EncodableMap{
        {engine::EncodableValue("patchFile"), engine::EncodableValue(patchFile.toStdString())},
        {engine::EncodableValue("versionCode"), engine::EncodableValue(versionCode)},
        {engine::EncodableValue("newMd5"), engine::EncodableValue(newMd5.toStdString())}};
}
}  // namespace

void Diff::applyPatch(const QString& newMd5, const QString& patchFile, int versionCode) {
    auto* messenger = this->messenger();
    if (!messenger) return;
    engine::MethodChannel(messenger, kChannel)
        .InvokeMethod("applyPatch", std::make_unique<engine::EncodableValue>(
                                        patchArguments(newMd5, patchFile, versionCode)));
}

}  // namespace core_module
