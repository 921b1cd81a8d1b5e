#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/pop_guard.h"
#include "erp_module/src/order_assistant/bloc/rariz_uzive_bloc.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class RarizUziveSmartButton;

// What the confirm dialog says: the customer identified or not, then the goods, the unidentified
// count in red.
class RarizUziveConfirmDialogContentView : public QWidget {
    Q_OBJECT
public:
    RarizUziveConfirmDialogContentView(OrderAssistantGoodsCounts counts, std::optional<int64_t> customerId,
                                       QWidget* parent = nullptr);
    // The paragraph as plain text (the red part included).
    QString plainText() const;
    // The rich text shown.
    QString html() const { return html_; }

private:
    QString html_;
};

// The order assistant: a pasted order text or a photo of an order, recognised on the server; the
// confirmed orders go to the parameter's callback. A back request while a recognition's overlay
// shows closes only the overlay.
class RarizUzivePage : public QWidget, public core_module::PopGuardedPage {
    Q_OBJECT
public:
    explicit RarizUzivePage(AIOrdersParameter parameter, RarizUziveBloc::Options options = {},
                            QWidget* parent = nullptr);
    ~RarizUzivePage() override;

    RarizUziveBloc* bloc() const { return bloc_.get(); }
    int currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index);
    zu_devora_zar::SingleGestureDetector* tab(int index) const { return tabs_[index]; }
    QPlainTextEdit* textField() const { return text_; }
    RarizUziveSmartButton* textButton() const { return textButton_; }
    RarizUziveSmartButton* imageButton() const { return imageButton_; }
    zu_devora_zar::SingleGestureDetector* uploadBox() const { return upload_; }
    zu_devora_zar::SingleGestureDetector* sampleHeader() const { return sampleHeader_; }
    QWidget* sampleBody() const { return sampleBody_; }
    // The photo shown in the upload box, empty without one.
    QString shownPhoto() const { return shownPhoto_; }

    bool allowsSystemPop() override;

private:
    QWidget* buildTabBar();
    QWidget* buildTextTab();
    QWidget* buildImageTab();
    QWidget* buildSampleCard();
    void render(const RarizUziveState& state);
    void renderTabs();
    void renderUploadBox(const QString& photo);
    void openConfirm(RarizUziveConfirm confirm);

    std::unique_ptr<RarizUziveBloc> bloc_;
    core_module::StreamSubscription states_;
    int currentIndex_ = 0;
    zu_devora_zar::SingleGestureDetector* tabs_[2] = {nullptr, nullptr};
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    RarizUziveSmartButton* textButton_ = nullptr;
    RarizUziveSmartButton* imageButton_ = nullptr;
    zu_devora_zar::SingleGestureDetector* upload_ = nullptr;
    zu_devora_zar::SingleGestureDetector* sampleHeader_ = nullptr;
    QWidget* sampleBody_ = nullptr;
    QWidget* sampleToggle_ = nullptr;
    QString shownPhoto_;
    bool expanded_ = false;
};

// "AI Smart Ordering": the star and bold white text on the purple-to-blue gradient, drawn at half
// strength while there is nothing to send; it always reacts.
class RarizUziveSmartButton : public QWidget {
    Q_OBJECT
public:
    RarizUziveSmartButton(QString objectName, std::function<void()> onTap, QWidget* parent = nullptr);
    void setReady(bool ready);
    bool isReady() const { return ready_; }
    Q_INVOKABLE void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
    bool ready_ = false;
};

}  // namespace erp_module
