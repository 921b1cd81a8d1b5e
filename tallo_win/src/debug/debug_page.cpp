#include "tallo_win/src/debug/debug_page.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/download/download.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/component/toast.h"
#include "system_monitor/src/system_monitor.h"
#include "tallo_win/src/app_services.h"
#include "tallo_win/src/debug/storage_provider.h"
#include "tallo_win/src/error_sink.h"
#include "tallo_win/src/sync_bridge.h"
#include "user_module/src/manager/user_manager.h"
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
#include <QResizeEvent>
#include <QScrollArea>
#include <QStandardPaths>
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

constexpr int kTapHeight = 40;

// A row of text that reacts to a tap on its whole width.
QPushButton* tapRow(const QString& t, const QString& name, QWidget* parent) {
    auto* row = new QPushButton(t, parent);
    row->setFlat(true);
    row->setAccessibleName(name);
    row->setMinimumHeight(kTapHeight);
    row->setStyleSheet(QStringLiteral("text-align: left;"));
    return row;
}

void copyWithToast(const QString& t) {
    QApplication::clipboard()->setText(t);
    core_module::showToast(QStringLiteral("success"));
}

QString signedInUserId() {
    const auto manager = DI::tryGet<user_module::UserManager>();
    if (!manager || !manager->user() || !manager->user()->userId) return {};
    return QString::number(*manager->user()->userId);
}

template <class T>
QString figureText(const system_monitor::FigureResult<T>& result) {
    if (result.isLeft() || !result.right()) return QStringLiteral("null");
    return QString::number(*result.right());
}

template <class T>
QCoro::Task<> showFigure(QPointer<DebugPage> page, int index, QString label,
                         QCoro::Task<system_monitor::FigureResult<T>> asking) {
    const auto result = co_await std::move(asking);
    if (!page) co_return;
    page->figureTexts()[index]->setText(label + figureText(result));
    Q_EMIT page->figureShown(index);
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

DebugPage::DebugPage(QWidget* parent, core_module::Download* download) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuAppBar({}, this));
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
    const QString userId = signedInUserId();
    userId_ = tapRow(QStringLiteral("userId \n") + userId, QStringLiteral("userId ") + userId, body);
    connect(userId_, &QPushButton::clicked, this, [userId] { copyWithToast(userId); });
    list->addWidget(userId_);

    auto* testUrl = new QLineEdit(body);
    testUrl->setPlaceholderText(QStringLiteral("test url"));
    testUrl->setAccessibleName(QStringLiteral("test url"));
    testUrl->setMinimumHeight(kTapHeight);
    list->addWidget(testUrl);

    auto* proxyRow = new QHBoxLayout;
    proxyRow->addWidget(new QLabel(QStringLiteral("proxy enable"), body));
    proxySwitch_ = new QCheckBox(body);
    proxySwitch_->setAccessibleName(QStringLiteral("proxy enable"));
    proxySwitch_->setMinimumSize(kTapHeight, kTapHeight);
    proxyRow->addWidget(proxySwitch_);
    update_ = new QPushButton(QStringLiteral("Update"), body);
    update_->setMinimumHeight(kTapHeight);
    proxyRow->addWidget(update_);
    list->addLayout(proxyRow);
    proxyInput_ = new QLineEdit(body);
    proxyInput_->setPlaceholderText(QStringLiteral("Please input proxy ip and port:127.0.0.1:8888"));
    proxyInput_->setAccessibleName(QStringLiteral("proxy ip and port"));
    proxyInput_->setMinimumHeight(kTapHeight);
    list->addWidget(proxyInput_);
    addSystemFigures(body, list);
    list->addWidget(text(QStringLiteral("deviceId:") + AppServices::instance().info().udid, body));

    list->addSpacing(16);
    auto* timestamp = new QPushButton(QStringLiteral("Product Timestamp"), body);
    timestamp->setMinimumHeight(kTapHeight);
    list->addWidget(timestamp);
    list->addSpacing(12);
    const QString folder = DI::tryGet<zq_logger_kit::AppLogger>()
                               ? DI::get<zq_logger_kit::AppLogger>()->logDirectory()
                               : QStringLiteral("null");
    auto* copyFolder = tapRow(QStringLiteral("logger path(copy on tap): ") + folder,
                              QStringLiteral("logger path(copy on tap)"), body);
    connect(copyFolder, &QPushButton::clicked, this,
            [folder] { copyWithToast(folder == QLatin1String("null") ? QString() : folder); });
    list->addWidget(copyFolder);
    list->addSpacing(16);
    list->addStretch();

    clearDownloads_ = new QPushButton(QStringLiteral("Clear download records"), this);
    clearDownloads_->setMinimumHeight(kTapHeight);
    connect(clearDownloads_, &QPushButton::clicked, this, [download] {
        core_module::clearDownloadTaskRecords(download ? *download : core_module::Download::instance());
    });

    connect(update_, &QPushButton::clicked, this, &DebugPage::updateProxy);
    loadProxy(QPointer<DebugPage>(this));
}

void DebugPage::addSystemFigures(QWidget* body, QVBoxLayout* list) {
    using system_monitor::SystemMonitor;
    const QString labels[] = {"cpuUsage:",  "totalMemory:",   "availableMemory:",
                              "totalDisk:", "availableDisk:", "availableDiskByPath:"};
    for (const auto& label : labels) {
        figures_.push_back(text(label + QStringLiteral("null"), body));
        list->addWidget(figures_.back());
    }
    const QPointer<DebugPage> page(this);
    const std::string supportFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    showFigure(page, 0, labels[0], SystemMonitor::cpuUsage());
    showFigure(page, 1, labels[1], SystemMonitor::totalMemory());
    showFigure(page, 2, labels[2], SystemMonitor::availableMemory());
    showFigure(page, 3, labels[3], SystemMonitor::totalDisk());
    showFigure(page, 4, labels[4], SystemMonitor::availableDisk());
    showFigure(page, 5, labels[5], SystemMonitor::availableDiskByPath(supportFolder));
}

void DebugPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // floats over the list at the bottom right
    clearDownloads_->adjustSize();
    clearDownloads_->move(width() - clearDownloads_->width() - 16, height() - clearDownloads_->height() - 16);
    clearDownloads_->raise();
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
