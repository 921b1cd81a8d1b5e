#pragma once

#include "core_module/src/services/language/language_mode.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace zq_storage_kit {
class KVStorageService;
}

namespace core_module {

// The chosen user-interface language, kept under "language_storage_key". On the UI thread, loading
// or changing it also loads the message tables and sets the layout direction (right to left for
// Arabic).
class LanguageService {
public:
    static inline const QString kStorageKey = QStringLiteral("language_storage_key");

    // Sets one default header of the API client. The client lives in the HTTP kit, above this
    // module, so start-up hands in the step: [](auto& n, auto& v) { DI::get<ApiService>()->setHeader(...); }
    using HeaderSetter = std::function<void(const QString& name, const QString& value)>;

    explicit LanguageService(std::shared_ptr<zq_storage_kit::KVStorageService> storage,
                             HeaderSetter setHeader = {});

    LanguageMode mode() const { return mode_; }
    void setHeaderSetter(HeaderSetter setHeader) { setHeader_ = std::move(setHeader); }

    QCoro::Task<> init();
    // Nothing for the current mode. Otherwise stores the tag, makes it current, tells the AppBloc
    // in DI and sets "Accept-Language".
    QCoro::Task<> changeLanguage(LanguageMode mode);

    // Loads the messages of the mode's locale (English for a language without a table) and sets
    // the application's layout direction from it. UI thread only.
    static void applyLocale(LanguageMode mode);

private:
    std::shared_ptr<zq_storage_kit::KVStorageService> storage_;
    HeaderSetter setHeader_;
    LanguageMode mode_ = LanguageMode::en;
};

}  // namespace core_module
