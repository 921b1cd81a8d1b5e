/*
 * Answers whether the device offers biometrics good enough for quick login, runs the biometric
 * prompt, and keeps two stored bindings that tie biometric and gesture login to an account id.
 * Capability questions and prompts go to the injected BiometricService, the bindings to the
 * key-value store from DI, and the two halves share no state. loadBiometrics fills the cached
 * fields behind the synchronous getters, so until it has run those report no support. The gesture
 * binding is written as a small JSON object and read back by one parser that treats an unexpected
 * shape as no binding.
 */
#include "user_module/src/helper/local_auth/local_auth_helper.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "user_module/generated/l10n/user_texts.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>

#include <algorithm>

namespace user_module {

namespace {

// Returned by reference so that instance() and setInstance() work on the same pointer. The
// function-local static is built on the first call, which keeps it independent of the
// initialization order of other globals.
std::shared_ptr<LocalAuthHelper>& localAuthInstanceSlot() {
    static std::shared_ptr<LocalAuthHelper> helper;
    return helper;
}

std::shared_ptr<zq_storage_kit::KVStorageService> localAuthStorage() {
    return core_module::DI::get<zq_storage_kit::KVStorageService>();
}

}  // namespace

LocalAuthHelper::LocalAuthHelper(std::shared_ptr<BiometricService> service) : service_(std::move(service)) {}

// The reference points into the object the slot owns. A later setInstance may release that object,
// so ask again rather than keep the reference. After setInstance(nullptr) the next call creates a
// default helper.
LocalAuthHelper& LocalAuthHelper::instance() {
    auto& slot = localAuthInstanceSlot();
    if (!slot) slot = std::make_shared<LocalAuthHelper>();
    return *slot;
}

void LocalAuthHelper::setInstance(std::shared_ptr<LocalAuthHelper> helper) {
    localAuthInstanceSlot() = std::move(helper);
}

QCoro::Task<> LocalAuthHelper::init() {
    auto pending1 = instance().loadBiometrics();
    co_await std::move(pending1);
}

// One qualifying kind is enough: {iris, fingerprint} is usable, {iris} is not, and an empty list
// gives false.
bool LocalAuthHelper::hasUsableKind(const std::vector<BiometricType>& kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [](BiometricType kind) {
        return kind == BiometricType::face || kind == BiometricType::fingerprint ||
               kind == BiometricType::strong;
    });
}

// Hashes the UTF-8 bytes, so the same text gives the same digest on each platform. An empty result
// means that the hashing itself failed; an empty pattern still has a digest of full length.
QString LocalAuthHelper::patternDigest(const QString& pattern) {
    const QByteArray bytes = pattern.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &length, EVP_sha256(),
                   nullptr) != 1)
        return {};
    // The buffer has room for the largest digest, so the filled length must be passed along.
    // SHA-256 fills 32 bytes, which toHex turns into 64 characters.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex());
}

std::optional<BiometricType> LocalAuthHelper::firstBiometricType() const {
    if (availableBiometrics_.empty()) return std::nullopt;
    return availableBiometrics_.front();
}

QCoro::Task<bool> LocalAuthHelper::canCheckBiometrics() {
    auto asking = service_->canCheckBiometrics();
    const bool answer = co_await std::move(asking);
    core_module::app_log::debug(QStringLiteral("biometrics: canCheckBiometrics[") +
                                (answer ? QStringLiteral("true") : QStringLiteral("false")) +
                                QStringLiteral("] "));
    co_return answer;
}

QCoro::Task<std::vector<BiometricType>> LocalAuthHelper::availableBiometrics() {
    auto asking = service_->getAvailableBiometrics();
    co_return co_await std::move(asking);
}

// supportBiometrics_ is set twice: first to the platform's general answer, then narrowed to
// whether a usable kind is enrolled. With a platform that says yes but lists only iris, it is true
// while the list is awaited and false at the end, and the list still holds iris.
QCoro::Task<> LocalAuthHelper::loadBiometrics() {
    auto pending2 = canCheckBiometrics();
    supportBiometrics_ = co_await std::move(pending2);
    // Leaving here keeps the kinds of an earlier load, so firstBiometricType can name a kind while
    // supportBiometrics is false. Check the flag before relying on the kind.
    if (!supportBiometrics_) co_return;
    auto pending3 = availableBiometrics();
    availableBiometrics_ = co_await std::move(pending3);
    supportBiometrics_ = hasUsableKind(availableBiometrics_);
}

// Takes the same two steps as loadBiometrics but keeps the answers in locals, so a finger enrolled
// after the last load counts here while the cached getters stay as they were.
QCoro::Task<bool> LocalAuthHelper::isBiometricUsable() {
    auto checking = canCheckBiometrics();
    if (!co_await std::move(checking)) co_return false;
    auto pending4 = availableBiometrics();
    const auto kinds = co_await std::move(pending4);
    co_return hasUsableKind(kinds);
}

AuthenticationOptions LocalAuthHelper::quickLoginOptions() {
    return AuthenticationOptions{
        .useErrorDialogs = true, .stickyAuth = false, .sensitiveTransaction = true, .biometricOnly = true};
}

QCoro::Task<core_module::Either<BiometricPlatformError, bool>> LocalAuthHelper::authenticate(
    QString localizedReason, std::vector<AuthMessages> messages) {
    auto task = service_->authenticate(std::move(localizedReason), std::move(messages), quickLoginOptions());
    co_return co_await std::move(task);
}

std::vector<AuthMessages> LocalAuthHelper::quickLoginMessages() {
    const auto s = user_module::UserTexts::current();
    return {
        {QStringLiteral("android"),
         {{QStringLiteral("biometricHint"), s.touch_fingerprint_sensor()},
          {QStringLiteral("biometricNotRecognized"), s.recognition_failed()},
          {QStringLiteral("biometricRequiredTitle"), s.recognition()},
          {QStringLiteral("biometricSuccess"), s.recognition_successful()},
          {QStringLiteral("cancelButton"), s.cancel_t()},
          {QStringLiteral("goToSettingsButton"), s.setting_t()},
          {QStringLiteral("goToSettingsDescription"), s.tip_biometrics_not_enabled()},
          {QStringLiteral("signInTitle"), s.please_verify_identity()}}},
        {QStringLiteral("ios"),
         {{QStringLiteral("cancelButton"), s.cancel_t()},
          {QStringLiteral("localizedFallbackTitle"), QString()}}},
    };
}

// Folds three outcomes into two: a platform error and a check the user did not pass both come back
// as false. Callers that must tell them apart need authenticate instead.
QCoro::Task<bool> LocalAuthHelper::authenticateWithMessages() {
    auto checking = authenticate(user_module::UserTexts::current().please_verify_your_identity_to_continue(),
                                 quickLoginMessages());
    const auto result = co_await std::move(checking);
    if (result.isLeft()) co_return false;
    co_return result.right();
}

QCoro::Task<std::optional<qint64>> LocalAuthHelper::biometricsAccount() {
    auto storage = localAuthStorage();
    auto pending5 = storage->get<qint64>(kBiometricsAccountKey);
    co_return co_await std::move(pending5);
}

QCoro::Task<> LocalAuthHelper::saveBiometricsAccount(std::optional<qint64> userId) {
    auto storage = localAuthStorage();
    // The test is on the optional, not on the number: an id of 0 is stored like any other, and
    // only an absent id removes the entry.
    if (userId) {
        auto storing = storage->setValue(kBiometricsAccountKey, QVariant::fromValue(*userId));
        co_await std::move(storing);
    } else {
        auto removing = storage->remove(kBiometricsAccountKey);
        co_await std::move(removing);
    }
}

// Expects an object such as {"userId":42,"value":"ab12"}, which yields the pair 42 and "ab12".
// Without a "value" text the user still counts as bound and the second half is an empty string.
QCoro::Task<std::optional<std::pair<qint64, QString>>> LocalAuthHelper::readGestureEntry() {
    auto storage = localAuthStorage();
    auto pending8 = storage->get<QString>(kGesturePointAccountKey);
    const auto text = co_await std::move(pending8);
    if (!text) co_return std::nullopt;
    const auto document = QJsonDocument::fromJson(text->toUtf8());
    // a damaged entry binds nobody rather than stopping the page that reads it
    if (!document.isObject()) co_return std::nullopt;
    const auto object = document.object();
    const auto userId = object.value(QStringLiteral("userId"));
    // Qt reports every JSON number as a double, so this accepts 42 and refuses "42" written as
    // text. toInteger is used afterwards because going through a real double would round ids above
    // 2^53.
    if (!userId.isDouble()) co_return std::nullopt;
    co_return std::make_pair(static_cast<qint64>(userId.toInteger()),
                             object.value(QStringLiteral("value")).toString());
}

QCoro::Task<std::optional<qint64>> LocalAuthHelper::gesturePointUserId() {
    auto pending9 = readGestureEntry();
    const auto entry = co_await std::move(pending9);
    if (!entry) co_return std::nullopt;
    co_return entry->first;
}

QCoro::Task<std::optional<QString>> LocalAuthHelper::gesturePointAccount() {
    auto pending10 = readGestureEntry();
    const auto entry = co_await std::move(pending10);
    if (!entry) co_return std::nullopt;
    co_return entry->second;
}

// Without a user id the value is ignored. Otherwise id and digest go into a single entry, so one
// write replaces both and they cannot come from different saves.
QCoro::Task<> LocalAuthHelper::saveGesturePointAccount(std::optional<qint64> userId, QString value) {
    auto storage = localAuthStorage();
    if (!userId) {
        auto pending11 = storage->remove(kGesturePointAccountKey);
        co_await std::move(pending11);
        co_return;
    }
    QJsonObject object;
    object.insert(QStringLiteral("userId"), QJsonValue(*userId));
    // Expects the raw pattern. Handing back what gesturePointAccount returned would store the
    // digest of a digest, which no longer matches the drawn pattern.
    object.insert(QStringLiteral("value"), patternDigest(value));
    auto storing = storage->setValue(kGesturePointAccountKey,
                                     QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    co_await std::move(storing);
}

}  // namespace user_module
