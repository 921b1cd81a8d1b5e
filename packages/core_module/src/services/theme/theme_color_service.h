#pragma once

#include <QColor>
#include <QCoro/QCoroTask>

#include <memory>

namespace zq_storage_kit {
class KVStorageService;
}

namespace core_module {

// The primary colour, kept under "theme_color_primary" as one ARGB integer.
class ThemeColorService {
public:
    static inline const QString kStorageKey = QStringLiteral("theme_color_primary");
    static constexpr QRgb kDefaultColor = 0xFF008F1A;

    explicit ThemeColorService(std::shared_ptr<zq_storage_kit::KVStorageService> storage);

    QColor primaryColor() const { return primaryColor_; }

    QCoro::Task<> init();
    // In force at once (and told to the AppBloc in DI) even when storing it fails; the answer is
    // whether it was stored.
    QCoro::Task<bool> setPrimaryColor(QColor color);

private:
    std::shared_ptr<zq_storage_kit::KVStorageService> storage_;
    QColor primaryColor_ = QColor::fromRgba(kDefaultColor);
};

}  // namespace core_module
