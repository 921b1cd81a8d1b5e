/*
 * Holds the primary colour in memory, backed by storage. init loads it without telling the
 * AppBloc; only setPrimaryColor announces a colour.
 */
#include "core_module/src/services/theme/theme_color_service.h"

#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace core_module {

ThemeColorService::ThemeColorService(std::shared_ptr<zq_storage_kit::KVStorageService> storage)
    : storage_(std::move(storage)) {}

QCoro::Task<> ThemeColorService::init() {
    const auto argb = co_await storage_->get<qint64>(kStorageKey);
    // The cast keeps the low 32 bits, so the default 0xFF008F1A, stored as 4278226714, comes back
    // with its alpha intact.
    primaryColor_ = QColor::fromRgba(argb ? static_cast<QRgb>(static_cast<quint32>(*argb)) : kDefaultColor);
}

QCoro::Task<bool> ThemeColorService::setPrimaryColor(QColor color) {
    primaryColor_ = color;
    if (auto bloc = DI::tryGet<AppBloc>()) bloc->add(AppThemePrimaryColorChanged{color});
    co_return co_await storage_->setValue(kStorageKey, static_cast<qint64>(color.rgba()));
}

}  // namespace core_module
