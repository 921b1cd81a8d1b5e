/*
 * Builds the order assistant's page and keeps it in step with its bloc. Taps and typing become
 * bloc events, and each state that comes back goes through render, which updates the buttons, the
 * photo box and the sample card. Which tab is open is the page's own matter and is not in the
 * state. The page also shows the confirm dialog, by giving the bloc its openConfirm unless the
 * caller has set one. The bloc must exist before the tabs are used, and the widgets before the
 * first render.
 */
#include "erp_module/src/order_assistant/screen/rariz_uzive_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// fromRgba reads these as 0xAARRGGBB, so the leading FF makes each colour opaque.
const QColor kAssistantPurple = QColor::fromRgba(0xFF5B3AC9u);
const QColor kAssistantLight = QColor::fromRgba(0xFFF4F3FFu);
const QColor kAssistantGrey = QColor::fromRgba(0xFFF6F6F6u);
const QColor kAssistantDashes = QColor::fromRgba(0xFFB8A3FDu);
// The box keeps this height with and without a photo, so the button below does not move when one
// arrives.
constexpr int kAssistantUploadHeight = 184;
constexpr int kAssistantTextLines = 7;
// An order as text is a few dozen lines; a paste beyond this is cut with a tip.
constexpr int kAssistantTextLimit = 10000;

QLinearGradient assistantTitleGradient() {
    QLinearGradient gradient(0, 0, 1, 0);
    // The coordinates run from 0 to 1 across the painted object, so the colours span the title at
    // any width.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor::fromRgba(0xFF8B3DFFu));
    gradient.setColorAt(1, QColor::fromRgba(0xFF2F6BFFu));
    return gradient;
}

// The light purple top fading into white.
class AssistantBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Made anew on each paint from the current height, so white is reached exactly at the
        // lower edge after a resize.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor::fromRgba(0xFFEDE7FFu));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};

// The upload box without a photo: light purple inside a rounded dashed frame.
class AssistantDashedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2 px pen is centred on the path. Moving the frame in by 1 px keeps the outer half of
        // the line inside the widget, where it would otherwise be cut off.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(frame, 8, 8);
        painter.fillPath(path, kAssistantLight);
        QPen pen(kAssistantDashes, 2);
        pen.setDashPattern({2, 2});  // in pen widths: dashes 4 long, gaps of 4
        painter.setPen(pen);
        painter.drawPath(path);
    }
};

QString assistantCount(const QString& pattern, int64_t count) {
    // Works on a copy, because replace changes the string it is called on.
    return QString(pattern).replace(QStringLiteral("%s"), QString::number(count));
}

// The block is returned without a parent; the layout it is added to takes it over. Both pictures
// have stretch 1 and share the width equally.
QWidget* assistantSamplePair(const QString& title, const QString& description, const QString& left,
                             const QString& right) {
    const auto& style = core_module::R::style();
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    column->addWidget(new core_module::TextView(title, style.bodyMedium.bold()));
    auto* hint =
        new core_module::TextView(description, style.bodySmall.withColor(core_module::R::color().text2));
    column->addWidget(hint);
    auto* images = new QHBoxLayout;
    images->setSpacing(8);
    images->addWidget(new core_module::AssetImage(left, QSizeF(120, 160)), 1);
    images->addWidget(new core_module::AssetImage(right, QSizeF(120, 160)), 1);
    column->addLayout(images);
    return block;
}

QString assistantFaultText(OrderAssistantLineFault fault) {
    const auto s = erp_module::ErpTexts::current();
    switch (fault) {
        case OrderAssistantLineFault::taxRate:
            return s.ai_line_tax_rate_refused();
        case OrderAssistantLineFault::quantity:
            return s.ai_line_quantity_refused();
        // Price leaves the switch and is answered by the return below it, which also gives the
        // function a result for a value outside the cases.
        case OrderAssistantLineFault::price:
            break;
    }
    return s.ai_line_price_refused();
}

}  // namespace

// Puts the dialog's text together as HTML, because parts of it are red. Every text is escaped
// before the tags are put round it, so a "<" in a goods name shows as a character and does not
// start a tag.
RarizUziveConfirmDialogContentView::RarizUziveConfirmDialogContentView(OrderAssistantGoodsCounts counts,
                                                                       std::optional<int64_t> customerId,
                                                                       QWidget* parent)
    : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    QString text = (customerId ? s.ai_confirm_tips0() : s.ai_confirm_tips1()).toHtmlEscaped();
    // Must follow the escaping: in the other order the <br> tags would be escaped and shown as
    // text.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // With 5 goods, all identified, one sentence with the number 5 is enough. With 3 of 5
    // identified the text names the 3, followed in red by the count of the others.
    if (counts.all == counts.identified) {
        text += assistantCount(s.ai_confirm_tips4(), counts.all).toHtmlEscaped();
    } else {
        text += assistantCount(s.ai_confirm_tips2(), counts.identified).toHtmlEscaped();
        text += QStringLiteral("<span style=\"color:#D12531\">") +
                assistantCount(s.ai_confirm_tips3(), counts.other).toHtmlEscaped() +
                QStringLiteral("</span>");
    }
    for (const auto& refused : counts.refused) {
        // Each refused line gets a red row of its own, with its name and the reason in brackets.
        // The finished sentence is escaped as a whole, so name and reason need no escaping here.
        const QString line = QString::fromStdString(refused.name) + QStringLiteral(" (") +
                             assistantFaultText(refused.fault) + QLatin1Char(')');
        text += QStringLiteral("<br><span style=\"color:#D12531\">") +
                core_module::StringExt::format(s.ai_line_not_taken(), line).toHtmlEscaped() +
                QStringLiteral("</span>");
    }
    // Set before the label is made, since plainText() below reads the member.
    html_ = text;
    auto* label = new QLabel(html_);
    label->setObjectName(QStringLiteral("rarizUziveConfirmText"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Assistive tools get the words without the tags.
    label->setAccessibleName(plainText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
}

QString RarizUziveConfirmDialogContentView::plainText() const {
    // Letting a text document read the HTML drops the tags, turns <br> into a line break and
    // decodes the escapes, so "&amp;" is "&" again.
    QTextDocument document;
    document.setHtml(html_);
    return document.toPlainText();
}

// Lays out icon and text between two equal stretches, which keeps them in the middle at any width.
// The background is not a style but is drawn in paintEvent.
RarizUziveSmartButton::RarizUziveSmartButton(QString objectName, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(objectName);
    setFixedHeight(46);
    // Takes the focus by Tab as well as by click; without it keyPressEvent would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("accessibleRole", QStringLiteral("button"));
    const QString text = erp_module::ErpTexts::current().ai_smart_ordering();
    setAccessibleName(text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(6);
    row->addStretch(1);
    auto* star = new core_module::AssetImage(QStringLiteral("images/icon_ai_star.svg"), QSizeF(18, 18));
    // Lets clicks on the icon, and likewise on the label below, land on the button itself.
    star->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(star);
    auto* label =
        new core_module::TextView(text, core_module::R::style().bodyMedium.bold().withColor(Qt::white));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->addStretch(1);
}

// Changes only the look. A pale button can still be pressed, which is how the bloc gets to ask for
// a photo when none is uploaded.
void RarizUziveSmartButton::setReady(bool ready) {
    // render calls this for every state, so an unchanged value must not cause a repaint.
    if (ready_ == ready) return;
    ready_ = ready;
    update();
}

void RarizUziveSmartButton::press() {
    if (onTap_) onTap_();
}

void RarizUziveSmartButton::mouseReleaseEvent(QMouseEvent* event) {
    // The tap counts on release and only inside the button, so sliding off before letting go gives
    // it up.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void RarizUziveSmartButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        press();
        return;
    }
    // Other keys go to the base class, which leaves them to the parent, so Tab and shortcuts keep
    // working.
    QWidget::keyPressEvent(event);
}

void RarizUziveSmartButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    QColor from = QColor::fromRgba(0xFFC544F7u);
    QColor to = QColor::fromRgba(0xFF004CFFu);
    // 0x80 is 128 of 255, about half opaque, and both ends are changed alike so that the gradient
    // keeps its hues.
    if (!ready_) {  // nothing to send yet
        from.setAlpha(0x80);
        to.setAlpha(0x80);
    }
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, gradient);
}

// Completes the options, makes the bloc, builds the widgets and only then connects the states, in
// that order, because each step uses the one before.
RarizUzivePage::RarizUzivePage(AIOrdersParameter parameter, RarizUziveBloc::Options options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RarizUzivePage"));
    // The function below is stored in the bloc's options; the guarded pointer turns null with the
    // page, so a late call does nothing.
    QPointer<RarizUzivePage> self(this);
    if (!options.openConfirm)
        options.openConfirm = [self](RarizUziveConfirm confirm) {
            if (self) self->openConfirm(std::move(confirm));
        };
    // The options are moved in, so openConfirm has to be set by now. The bloc also comes before
    // the tabs, whose handlers send it events.
    bloc_ = std::make_unique<RarizUziveBloc>(std::move(parameter), std::move(options));
    const auto s = erp_module::ErpTexts::current();
    auto* background = new AssistantBackground;
    auto* column = core_module::appBarColumn(
        background, {.title = s.pavu_order_pilot(), .titleGradient = assistantTitleGradient()});
    column->addWidget(buildTabBar());
    pages_ = new QStackedWidget;
    // The order of the two pages matches the tile indexes in buildTabBar: 0 is the text, 1 the
    // photo.
    pages_->addWidget(buildTextTab());
    pages_->addWidget(buildImageTab());
    column->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background);
    // Needs the tiles and the stacked pages, so it follows both. It gives the tiles their first
    // colours.
    renderTabs();
    // Draws the present state directly, without waiting for a change; the listener below takes
    // over from there.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const RarizUziveState& state) { render(state); });
}

RarizUzivePage::~RarizUzivePage() {
    // The listener goes first, so closing the bloc cannot lead to a render while the page is being
    // destroyed. close() then cancels a photo recognition that is still running.
    states_.cancel();
    bloc_->close();
}

bool RarizUzivePage::allowsSystemPop() {
    // an overlay of a recognition goes first (a photo's recognition is given up with it)
    if (core_module::ToastUtils::isLoadingShown()) {
        bloc_->closeLoading();
        // False keeps the page open: this request to go back is used up by the overlay, and the
        // next one leaves.
        return false;
    }
    return true;
}

// Builds both tiles in one loop. They share the width equally, and setCurrentIndex does the
// switching without the bloc.
QWidget* RarizUzivePage::buildTabBar() {
    const auto s = erp_module::ErpTexts::current();
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    const QString titles[2] = {s.text_recognition(), s.image_recognition()};
    const QString icons[2] = {QStringLiteral("images/text_recognition.webp"),
                              QStringLiteral("images/image_recognition.webp")};
    for (int index = 0; index < 2; ++index) {
        auto* tile = new zu_devora_zar::SingleGestureDetector;
        // The name carries the index because renderTabs uses it as the selector of the tile's
        // style.
        tile->setObjectName(QStringLiteral("rarizUziveTab%1").arg(index));
        // Lets the tile paint the background and the border from its style sheet, which a plain
        // widget subclass does not do by itself.
        tile->setAttribute(Qt::WA_StyledBackground);
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(12, 8, 12, 8);
        line->setSpacing(6);
        line->addStretch(1);
        line->addWidget(new core_module::AssetImage(icons[index], QSizeF(18, 18)));
        auto* title = new core_module::TextView(titles[index], core_module::R::style().bodyMedium);
        // Both titles have the same name; renderTabs searches inside one tile at a time and so
        // finds the right one.
        title->setObjectName(QStringLiteral("rarizUziveTabTitle"));
        line->addWidget(title);
        line->addStretch(1);
        tile->setChild(content);
        tile->setAccessibleName(titles[index]);
        // The index is captured by value, since the loop variable is gone when the tap comes.
        tile->setOnTap([this, index] { setCurrentIndex(index); });
        tabs_[index] = tile;
        row->addWidget(tile, 1);
    }
    return bar;
}

void RarizUzivePage::setCurrentIndex(int index) {
    // Besides a tap on the open tab this turns away indexes outside 0 and 1, so the arrays and the
    // stacked pages are not asked for a third entry.
    if (index == currentIndex_ || index < 0 || index > 1) return;
    currentIndex_ = index;
    renderTabs();
}

void RarizUzivePage::renderTabs() {
    pages_->setCurrentIndex(currentIndex_);
    for (int index = 0; index < 2; ++index) {
        const bool current = index == currentIndex_;
        // The "#name" selector keeps the border and the background to the tile; a bare rule would
        // also reach the widgets inside it.
        tabs_[index]->setStyleSheet(
            current ? QStringLiteral(
                          "#%1 { background: #F4F3FF; border: 1px solid #5B3AC9; border-radius: 8px; }")
                          .arg(tabs_[index]->objectName())
                    : QStringLiteral("#%1 { background: #F6F6F6; border-radius: 8px; }")
                          .arg(tabs_[index]->objectName()));
        if (auto* title =
                tabs_[index]->findChild<core_module::TextView*>(QStringLiteral("rarizUziveTabTitle")))
            title->setStyle(core_module::R::style().bodyMedium.withColor(
                current ? kAssistantPurple : QColor::fromRgba(0xFF101828u)));
    }
}

// Builds the white card with the text field and its button. The card sits in an outer widget,
// whose margins keep it 16 px from the sides.
QWidget* RarizUzivePage::buildTextTab() {
    const auto s = erp_module::ErpTexts::current();
    auto* panel = new QWidget;
    core_module::styleWhiteCard(*panel, QStringLiteral("rarizUziveTextPanel"), 12);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    text_ = new core_module::LimitedTextEdit(kAssistantTextLimit);
    text_->setObjectName(QStringLiteral("rarizUziveText"));
    text_->setPlaceholderText(s.text_recognition_tips());
    text_->setAccessibleName(s.text_recognition());
    text_->setStyleSheet(
        QStringLiteral("#rarizUziveText { border: 1px solid #5B3AC9; border-radius: 8px; padding: 6px; "
                       "background: white; }"));
    const int lineHeight = text_->fontMetrics().lineSpacing();
    // Room for seven lines plus 24 px for the padding and the frame: a line spacing of 20 px gives
    // 164 px. Longer texts scroll inside the field.
    text_->setFixedHeight(lineHeight * kAssistantTextLines + 24);
    // Each edit sends the whole text, so the confirm event needs none of its own. render does not
    // write the text back into the field, so no loop arises and the cursor stays put.
    connect(text_, &QPlainTextEdit::textChanged, this,
            [this] { bloc_->add(TextRecognitionChangeEvent{text_->toPlainText()}); });
    column->addWidget(text_);
    textButton_ = new RarizUziveSmartButton(QStringLiteral("rarizUziveTextConfirm"),
                                            [this] { bloc_->add(TextRecognitionConfirmEvent{}); });
    column->addWidget(textButton_);
    column->addStretch(1);
    auto* outer = new QWidget;
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->addWidget(panel);
    return outer;
}

// Builds the photo tab: the upload box, its button and the sample card, all in a scroll area,
// because the opened samples can be taller than the window.
QWidget* RarizUzivePage::buildImageTab() {
    auto* body = new QWidget;
    core_module::styleWhiteCard(*body, QStringLiteral("rarizUziveImageBody"), 12);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    upload_ = new zu_devora_zar::SingleGestureDetector;
    upload_->setObjectName(QStringLiteral("rarizUziveUpload"));
    upload_->setFixedHeight(kAssistantUploadHeight);
    upload_->setAccessibleName(erp_module::ErpTexts::current().ai_upload_image());
    upload_->setOnTap([this] { bloc_->add(ImageRecognitionChangeEvent{}); });
    // Draws the empty box now. render redraws it only when the path changes, and a start state
    // without a photo has the same empty path.
    renderUploadBox(QString());
    column->addWidget(upload_);
    imageButton_ = new RarizUziveSmartButton(QStringLiteral("rarizUziveImageConfirm"),
                                             [this] { bloc_->add(ImageRecognitionConfirmEvent{}); });
    column->addWidget(imageButton_);
    column->addWidget(buildSampleCard());
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rarizUziveImageScroll"));
    // The content takes the width of the view, so it needs no sideways scrolling and the
    // horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* outer = new QWidget;
    // This widget, the scroll area and its viewport are all made see-through; one of them left
    // filled would hide the page's purple gradient.
    outer->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->addWidget(body);
    scroll->setWidget(outer);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Builds the card with the sample pictures: a header to tap and a body that opens below it. The
// header only sends an event; the body changes when the state comes back through render.
QWidget* RarizUzivePage::buildSampleCard() {
    const auto s = erp_module::ErpTexts::current();
    const auto& style = core_module::R::style();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("rarizUziveSample"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#rarizUziveSample { background: #F6F6F6; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    sampleHeader_ = new zu_devora_zar::SingleGestureDetector;
    sampleHeader_->setObjectName(QStringLiteral("rarizUziveSampleHeader"));
    // Reads the state at the time of the tap and asks for the opposite, so repeated taps open and
    // close in turn.
    sampleHeader_->setOnTap([this] { bloc_->add(ImageRecognitionExpandEvent{!bloc_->state().isExpand}); });
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new core_module::TextView(s.sample_image(), style.bodyMedium.bold()), 1);
    // Left empty on purpose: render sees that its layout holds nothing and fills in the word and
    // the arrow at the first call.
    sampleToggle_ = new QWidget;
    new QHBoxLayout(sampleToggle_);
    sampleToggle_->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sampleToggle_);
    sampleHeader_->setChild(head);
    column->addWidget(sampleHeader_);
    sampleBody_ = new QWidget;
    auto* body = new QVBoxLayout(sampleBody_);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(assistantSamplePair(s.first_chat_screenshots(), s.first_chat_screenshots_desc(),
                                        QStringLiteral("images/ai_sample_1.webp"),
                                        QStringLiteral("images/ai_sample_2.webp")));
    body->addWidget(assistantSamplePair(
        s.second_handwritten_documents(), s.second_handwritten_documents_desc(),
        QStringLiteral("images/ai_sample_3.webp"), QStringLiteral("images/ai_sample_4.webp")));
    // Starts closed, as isExpand does in a new state.
    sampleBody_->hide();
    column->addWidget(sampleBody_);
    return card;
}

// Shows the photo at the given path, or the dashed invitation when there is none. An empty path
// and a file that Qt cannot load as a picture both end in the dashed box.
void RarizUzivePage::renderUploadBox(const QString& photo) {
    // Noted before the file is loaded, so a picture that cannot be read is not tried again with
    // every following state.
    shownPhoto_ = photo;
    QWidget* look = nullptr;
    const QPixmap picture = photo.isEmpty() ? QPixmap() : QPixmap(photo);
    if (!picture.isNull()) {
        auto* image = new QLabel;
        image->setObjectName(QStringLiteral("rarizUziveUploadPhoto"));
        image->setAlignment(Qt::AlignCenter);
        // Fits the photo into 360 by 184 without distorting it: 1000 by 500 becomes 360 by 180,
        // and 400 by 1840 becomes 40 by 184. Smaller pictures are enlarged in the same way.
        image->setPixmap(picture.scaled(QSize(360, kAssistantUploadHeight), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        look = image;
    } else {
        auto* box = new AssistantDashedBox;
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        column->addWidget(
            new core_module::AssetImage(QStringLiteral("images/ai_upload_image.svg"), QSizeF(40, 40)), 0,
            Qt::AlignHCenter);
        auto* text =
            new core_module::TextView(erp_module::ErpTexts::current().ai_upload_image(),
                                      core_module::R::style().bodyMedium.withColor(kAssistantPurple));
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        column->addStretch(1);
        look = box;
    }
    upload_->setChild(look);
}

// Runs for every state, so also for each typed character. The costly parts, loading the photo and
// rebuilding the toggle, are therefore done only when their value differs from what is shown.
void RarizUzivePage::render(const RarizUziveState& state) {
    textButton_->setReady(state.content && !state.content->isEmpty());
    imageButton_->setReady(state.imageUrl && !state.imageUrl->isEmpty());
    const QString photo = state.imageLocalPath.value_or(QString());
    if (photo != shownPhoto_) renderUploadBox(photo);
    // The second condition holds only while the toggle is still empty. It makes the first call
    // fill it although isExpand has not changed.
    if (state.isExpand != expanded_ || !sampleToggle_->layout()->count()) {
        expanded_ = state.isExpand;
        sampleBody_->setVisible(expanded_);
        const auto s = erp_module::ErpTexts::current();
        // takeAt hands over the layout item but deletes nothing, so the widget and then its item
        // are deleted here. The loop ends when the layout is empty and returns null.
        while (auto* item = sampleToggle_->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        sampleToggle_->layout()->addWidget(new core_module::TextView(
            expanded_ ? s.collapse_t() : s.expand_t(),
            core_module::R::style().bodySmall.withColor(core_module::R::color().text3)));
        sampleToggle_->layout()->addWidget(new core_module::AssetImage(
            expanded_ ? QStringLiteral("images/expand_up.svg") : QStringLiteral("images/expand_down.svg"),
            QSizeF(12, 12)));
        // The header is read out with what a tap will do, so its name has to change together with
        // the visible word.
        sampleHeader_->setAccessibleName(s.sample_image() + QStringLiteral(", ") +
                                         (expanded_ ? s.collapse_t() : s.expand_t()));
    }
}

// Shows what was found and passes the Confirm on to the bloc. Without a navigator no dialog
// appears and the orders are not handed over; closing the dialog in another way does not call the
// confirmation here either.
void RarizUzivePage::openConfirm(RarizUziveConfirm confirm) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto showing = navigator->showDialog(
        [confirm = std::move(confirm)] {
            core_module::PavuConfirmDialog dialog;
            dialog.title = erp_module::ErpTexts::current().tip();
            dialog.contentWidget = new RarizUziveConfirmDialogContentView(confirm.counts, confirm.customerId);
            dialog.hideCancel = true;
            // the dialog closes itself after this
            dialog.onConfirm = confirm.confirm;
            return dialog.build();
        },
        std::nullopt, true);
    (void)showing;
}

}  // namespace erp_module
