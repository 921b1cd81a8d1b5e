#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core_module {
class BottomSheetBox2;
class PrimaryTextField;
class TWElevatedButton;
}  // namespace core_module
namespace zq_http_kit {
class APIDisposeBag;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The text the rate field opens with: the latest rate's effective rate ("1" without one), or a
// custom rate as stored.
std::string changeRateInitialText(const ExChangeRateOperation& current);
// Whether a typed rate is refused: empty, not a number, or 0.
bool isIncorrectExchangeRate(const QString& text);
// The rate the server keeps for `magnifyNum` units: the typed rate (per one unit) times the
// magnification, exact and without trailing zeros.
std::string magnifiedRateText(const QString& typed, int64_t magnifyNum);

// The sheet in which a document's exchange rate is set, for this document only or as the
// company's new latest rate of the currency. It closes with an ExChangeRateCustomOperation, or
// with nothing from its close button.
class ChangeRatePage : public QWidget {
    Q_OBJECT
public:
    enum class Choice { latest, onHold };
    struct Params {
        int64_t currencyId = 0;
        std::string foreignCurrencyCode;
        std::string localCurrencyCode;
        ExChangeRateOperation current = ExChangeRateLatestOperation{};
        std::function<QDateTime()> now;  // none: the local clock
    };
    // A document's rate in `currency` against the company's currency, starting from `current`.
    static Params paramsFor(const CurrencyEntity& currency, ExChangeRateOperation current);

    explicit ChangeRatePage(Params params, QWidget* parent = nullptr);
    ~ChangeRatePage() override;

    static core_module::BottomSheetBox2* buildSheet(ChangeRatePage* page);

    bool isLoading() const { return loading_; }
    Choice choice() const { return choice_; }
    const std::optional<ExchangeRateEntity>& latestRate() const { return latest_; }
    core_module::PrimaryTextField* field() const { return field_; }
    core_module::TWElevatedButton* saveButton() const { return save_; }
    zu_devora_zar::SingleGestureDetector* optionRow(Choice choice) const;
    QWidget* spinner() const { return spinner_; }
    void save();

private:
    friend QCoro::Task<> changeRateLoadLatest(QPointer<ChangeRatePage> page,
                                              std::shared_ptr<zq_http_kit::APIDisposeBag> bag,
                                              int64_t currencyId);
    friend QCoro::Task<> changeRateSaveLatest(QPointer<ChangeRatePage> page, QString typed);
    void loaded(std::optional<ExchangeRateEntity> latest);
    void choose(Choice choice);
    void close(ExChangeRateCustomOperation result);
    int64_t magnification() const;
    QWidget* buildOptions();

    Params params_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> bag_;
    Choice choice_ = Choice::onHold;
    std::optional<ExchangeRateEntity> latest_;
    bool loading_ = true;
    bool saving_ = false;
    core_module::PrimaryTextField* field_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* ready_ = nullptr;
    zu_devora_zar::SingleGestureDetector* onHoldRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* latestRow_ = nullptr;
};

// Over the current page through the application's navigator; the operation it closed with.
QCoro::Task<std::optional<ExChangeRateCustomOperation>> showChangeRatePage(ChangeRatePage::Params params);

}  // namespace erp_module

Q_DECLARE_METATYPE(erp_module::ExChangeRateCustomOperation)
