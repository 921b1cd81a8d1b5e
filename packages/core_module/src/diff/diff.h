#pragma once

#include "core_base/src/base/either.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace engine {
class BinaryMessenger;
}

namespace core_module {

// The application's side of the runner's patch channel "com.sorbane.diff".
class Diff {
public:
    static constexpr const char* kChannel = "com.sorbane.diff";

    // On the engine's app messenger of the moment: an engine that goes away takes its messenger along.
    static Diff& instance();
    // Null: the engine's app messenger (engine::AppBinding) at each call.
    explicit Diff(engine::BinaryMessenger* messenger);

    // The version code of the data folder the runner would pick now; absent when it answers
    // nothing. Left when the call fails or the answer is not an integer.
    QCoro::Task<Either<QString, std::optional<int>>> versionCode();

    // Asks the runner to start the patch tool; not waited for (the result shows at the next start).
    void applyPatch(const QString& newMd5, const QString& patchFile, int versionCode);

private:
    engine::BinaryMessenger* messenger() const;

    engine::BinaryMessenger* messenger_;
};

}  // namespace core_module
