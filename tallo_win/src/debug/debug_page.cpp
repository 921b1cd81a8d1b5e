#include "tallo_win/src/debug/debug_page.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/component/toast.h"
#include "tallo_win/src/app_services.h"
#include "tallo_win/src/debug/storage_provider.h"
#include "tallo_win/src/error_sink.h"
#include "tallo_win/src/sync_bridge.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using core_module::DI;

namespace tallo_win {

namespace {

QLabel* text(const QString& t, QWidget* parent) {
    auto* label = new QLabel(t, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QCoro::Task<> loadProxy(QPointer<DebugPage> page) {
    auto provider = DI::get<StorageProvider>();
    const auto proxy = co_await provider->getHttpProxy();
    if (!page) co_return;
    page->proxySwitch()->setChecked(proxy && proxy->enableProxy);
    page->proxyInput()->setText(proxy ? proxy->proxyURL : QString());
    Q_EMIT page->proxyLoaded();
}

QCoro::Task<> saveAndApply(QPointer<DebugPage> page, HttpProxyPo proxy) {
    auto provider = DI::get<StorageProvider>();
    co_await provider->saveHttpProxy(proxy);
    const std::optional<QString> address =
        proxy.enableProxy ? std::optional<QString>(proxy.proxyURL) : std::nullopt;
    DI::get<zq_http_kit::ApiService>()->setProxy(address ? std::optional<std::string>(address->toStdString())
                                                         : std::nullopt);
    if (auto bridge = DI::tryGet<SyncBridge>()) {
        // not waited for
        runGuarded([bridge, address]() -> QCoro::Task<> {
            if (auto error = co_await bridge->modifyProxy(address))
                throw std::runtime_error(error->toStdString());
        });
    }
    core_module::showToast(QStringLiteral("Success"));
    if (page) Q_EMIT page->proxyUpdated();
}

}  // namespace

DebugPage::DebugPage(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(16, 16, 16, 16);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    const auto& facts = config_module::AppFacts::current();
    list->addWidget(text(
        QStringLiteral("App Package Info\nappName: %1\napp identifier: %2\nappVersion: %3\nbuildNumber: %4")
            .arg(facts.appName, facts.packageName, facts.version, facts.buildNumber),
        body));
    list->addWidget(text(QStringLiteral("userId \n"), body));
    list->addWidget(text(QStringLiteral("deviceId:") + AppServices::instance().info().udid, body));

    auto* testUrl = new QLineEdit(body);
    testUrl->setPlaceholderText(QStringLiteral("test url"));
    testUrl->setAccessibleName(QStringLiteral("test url"));
    list->addWidget(testUrl);

    auto* proxyRow = new QHBoxLayout;
    proxyRow->addWidget(new QLabel(QStringLiteral("proxy enable"), body));
    proxySwitch_ = new QCheckBox(body);
    proxySwitch_->setAccessibleName(QStringLiteral("proxy enable"));
    proxyRow->addWidget(proxySwitch_);
    update_ = new QPushButton(QStringLiteral("Update"), body);
    proxyRow->addWidget(update_);
    list->addLayout(proxyRow);
    proxyInput_ = new QLineEdit(body);
    proxyInput_->setPlaceholderText(QStringLiteral("Please input proxy ip and port:127.0.0.1:8888"));
    proxyInput_->setAccessibleName(QStringLiteral("proxy ip and port"));
    list->addWidget(proxyInput_);

    const QString folder = DI::tryGet<zq_logger_kit::AppLogger>()
                               ? DI::get<zq_logger_kit::AppLogger>()->logDirectory()
                               : QStringLiteral("null");
    auto* copyFolder = new QPushButton(QStringLiteral("logger path(copy on tap): ") + folder, body);
    connect(copyFolder, &QPushButton::clicked, this, [folder] {
        QApplication::clipboard()->setText(folder == QLatin1String("null") ? QString() : folder);
        core_module::showToast(QStringLiteral("success"));
    });
    list->addWidget(copyFolder);
    list->addStretch();

    connect(update_, &QPushButton::clicked, this, &DebugPage::updateProxy);
    loadProxy(QPointer<DebugPage>(this));
}

void DebugPage::updateProxy() {
    saveAndApply(QPointer<DebugPage>(this), HttpProxyPo{proxyInput_->text(), proxySwitch_->isChecked()});
}

QString LoggerPage::sectionText(const QString& title, const QStringList& lines) {
    return title + QLatin1Char('\n') + QLatin1Char('[') + lines.join(QStringLiteral(", ")) + QLatin1Char(']');
}

LoggerPage::LoggerPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new QLabel(QStringLiteral("临时日志缓存"), this));
    // the local logger keeps no lines in memory
    layout->addWidget(text(sectionText(QStringLiteral("info"), {}), this));
    layout->addStretch();
}

DesignPage::DesignPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(this);
    table_->setColumnCount(7);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    const auto styles = core_module::buildAppTheme(std::nullopt).textTheme;
    const std::vector<std::pair<QString, core_module::TextStyle>> rows{
        {"displayLarge", styles.displayLarge},     {"displayMedium", styles.displayMedium},
        {"displaySmall", styles.displaySmall},     {"headlineLarge", styles.headlineLarge},
        {"headlineMedium", styles.headlineMedium}, {"headlineSmall", styles.headlineSmall},
        {"titleLarge", styles.titleLarge},         {"titleMedium", styles.titleMedium},
        {"titleSmall,", styles.titleSmall},        {"bodyLarge", styles.bodyLarge},
        {"bodyMedium", styles.bodyMedium},         {"bodySmall", styles.bodySmall},
        {"labelLarge", styles.labelLarge},         {"labelMedium", styles.labelMedium},
        {"labelSmall", styles.labelSmall}};
    table_->setRowCount(1 + 2 * static_cast<int>(rows.size()));
    const QStringList header{"display", "name", "weight", "size", "height", "word", "letter"};
    for (int c = 0; c < 7; ++c) table_->setItem(0, c, new QTableWidgetItem(header[c]));
    int row = 1;
    for (const auto& [name, style] : rows) {
        auto* sample = new QTableWidgetItem(QStringLiteral("En123 中文中"));
        sample->setFont(style.font());
        table_->setItem(row, 0, sample);
        table_->setItem(row, 1, new QTableWidgetItem(name));
        table_->setItem(row, 2, new QTableWidgetItem(QString::number(style.fontWeight)));
        table_->setItem(row, 3, new QTableWidgetItem(QString::number(style.fontSize)));
        table_->setItem(row, 4, new QTableWidgetItem(QStringLiteral("null")));
        table_->setItem(row, 5, new QTableWidgetItem(QStringLiteral("null")));
        table_->setItem(row, 6, new QTableWidgetItem(QString::number(style.letterSpacing)));
        table_->setRowHeight(row + 1, 10);
        row += 2;
    }
    table_->resizeColumnsToContents();
}

int DesignPage::rowCount() const {
    return table_->rowCount();
}

}  // namespace tallo_win
