/*
 * Runs the value page tab. It fetches the page's controls from the main window by name, restyles
 * the summary labels, and loads the page's pictures and web view only when first needed.
 * Evaluating a code builds a quote URL, reports codes that have none, and starts a fetch. The
 * answer fills the summary labels if it parses, then opens that code's page and emits evaluated.
 * Only the answer to the latest request is used, so a quick second query wins over the first.
 */
#include "app/value_page/value_page.h"

#include "app/delivery/message_sink.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_names.h"
#include "app/main_window/program_pictures.h"
#include "app/value_page/frame_picture.h"
#include "app/value_page/value_page_address.h"
#include "app/value_page/value_quote_fetch.h"
#include "app/widgets/embedded_picture.h"
#include "app/widgets/picture_box.h"
#include "app/widgets/tab_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

using namespace Qt::StringLiterals;

namespace tavrin {

namespace names = main_window_names;

namespace {

constexpr char hoverButtonPicture[] = ":/tavrin/pictures/value_button_hover.png";
constexpr char pressedButtonPicture[] = ":/tavrin/pictures/value_button_pressed.png";

QPixmap picture(const char* resource) {
    return QPixmap::fromImage(embeddedPicture(QString::fromUtf8(resource)));
}

// The button's own faces: at rest, under the mouse and pressed.
void giveButtonPictures(QToolButton& button) {
    QIcon faces;
    faces.addPixmap(picture(valueButtonPicture), QIcon::Normal);
    faces.addPixmap(picture(hoverButtonPicture), QIcon::Active);
    // The pressed face is a separate icon, swapped in on press and swapped back to the two-mode
    // icon on release.
    QIcon pressed(picture(pressedButtonPicture));
    button.setIcon(faces);
    QObject::connect(&button, &QToolButton::pressed, &button,
                     [&button, pressed] { button.setIcon(pressed); });
    QObject::connect(&button, &QToolButton::released, &button, [&button, faces] { button.setIcon(faces); });
}

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

// The summary column's texts in a face small enough for its designed captions,
// and the value labels reaching to the browser's edge: 45 pixels cannot hold a
// price with its arrow, and the captions end where the values begin.
void fitSummaryLabels(const MainWindow& window) {
    // The browser host's left edge. Each value label is widened to end one pixel before it; a
    // label at x 60 gets width 109 - 1 - 60 = 48.
    constexpr int kBrowserLeft = 109;
    QFont font = window.requiredControl<QLabel>(names::valueOpenCaption)->font();
    // Same family as the caption's font, only its pixel size is changed.
    font.setPixelSize(11);
    for (const char* caption : {names::valueOpenCaption, names::valuePriceCaption, names::valueChangeCaption})
        window.requiredControl<QLabel>(caption)->setFont(font);
    for (const char* value : {names::valueOpenLabel, names::valuePriceLabel, names::valueChangeLabel}) {
        auto* label = window.requiredControl<QLabel>(value);
        label->setFont(font);
        label->setIndent(2);
        label->resize(kBrowserLeft - 1 - label->x(), label->height());
    }
}

} // namespace

QString onlyShanghaiShenzhenMessage() {
    return u"只支持沪深A股"_s;
}

// The pictures are given at once only if the value page is already the current tab; otherwise
// pageSelected gives them on first selection.
ValuePage::ValuePage(MainWindow& window, MessageSink& messages, ValuePageEndpoints endpoints,
                     std::unique_ptr<HttpClient> http, PageViewFactory makePageView, QObject* parent)
    : QObject(parent), m_window(window), m_messages(messages), m_endpoints(std::move(endpoints)),
      m_makePageView(std::move(makePageView)), m_fetch(std::move(http)),
      m_frame(window.requiredControl<QWidget>(names::valueFrame)),
      m_codeBox(window.requiredControl<QLineEdit>(names::valueCodeBox)),
      m_nameLabel(window.requiredControl<QLabel>(names::valueCodeLabel)),
      m_openLabel(window.requiredControl<QLabel>(names::valueOpenLabel)),
      m_priceLabel(window.requiredControl<QLabel>(names::valuePriceLabel)),
      m_changeLabel(window.requiredControl<QLabel>(names::valueChangeLabel)),
      m_browserHost(window.requiredControl<QWidget>(names::valueBrowser)) {
    // The page's pictures (fitting the frame's takes some 10 ms) come when the page is
    // first shown, off the first paint.
    if (TabControl* tabs = window.tabControl(); tabs->page(tabs->currentIndex()) == m_frame->parentWidget())
        ensurePagePictures();
    // The name stands on the frame's caption bar.
    setTextColour(*m_nameLabel, Qt::white);
    QFont nameFont = m_nameLabel->font();
    nameFont.setBold(true);
    m_nameLabel->setFont(nameFont);
    fitSummaryLabels(window);

    auto* button = window.requiredControl<QToolButton>(names::valueQueryButton);
    connect(button, &QToolButton::clicked, this, &ValuePage::evaluate);
    // Every tab change comes here; pageSelected ignores any page but the one holding the frame.
    connect(window.tabControl(), &TabControl::currentChanged, this, &ValuePage::pageSelected);
    connect(&m_fetch, &ValueQuoteFetch::answered, this, &ValuePage::answered);
}

void ValuePage::pageSelected(int index) {
    // The frame's parent widget is the tab page, so comparing with it identifies the value tab.
    if (m_window.tabControl()->page(index) != m_frame->parentWidget())
        return;
    ensurePagePictures();
    ensurePageView();
}

void ValuePage::ensurePagePictures() {
    // std::exchange sets the flag and returns its old value, so the pictures are given only on the
    // first call.
    if (std::exchange(m_pagePicturesGiven, true))
        return;
    giveButtonPictures(*m_window.requiredControl<QToolButton>(names::valueQueryButton));
    // Only a frame that is a PictureBox gets the fitted frame picture; any other widget keeps its
    // look.
    if (auto* box = qobject_cast<PictureBox*>(m_frame))
        box->setPicture(QPixmap::fromImage(
            fitFramePicture(embeddedPicture(QString::fromUtf8(valuePageFramePicture)), m_frame->size())));
}

void ValuePage::ensurePageView() {
    if (m_pageView)
        return;
    // Made on first need: the first selection of the tab or the first evaluate, whichever comes
    // first.
    m_pageView = m_makePageView(*m_browserHost);
    // With no value-page address configured, a local page is shown instead of opening a URL.
    if (m_endpoints.valuePages.isEmpty())
        m_pageView->showLocalPage(notConfiguredPage());
    else
        m_pageView->showFirstPage(valuePageUrl(m_endpoints.valuePages, QString::fromUtf8(initialValueCode)));
}

void ValuePage::evaluate() {
    const QString code = m_codeBox->text();
    const QByteArray url = valueQuoteUrl(m_endpoints.quotes, code);
    // An empty URL means valueQuoteUrl accepts no such code. The message is shown and nothing is
    // fetched.
    if (url.isEmpty()) {
        m_messages.show({.text = onlyShanghaiShenzhenMessage(), .owner = MessageOwner::MainWindow});
        return;
    }
    ensurePageView();
    // Read back by answered() to open this code's page. A later evaluate overwrites it, just as it
    // becomes the fetch's latest request.
    m_pendingCode = code;
    m_fetch.request(url);
}

void ValuePage::answered(quint64 sequence, const HttpResponse& response) {
    // Superseded answers are dropped. With requests 1 and 2 in flight, only sequence 2 updates the
    // labels and opens a page.
    if (sequence != m_fetch.latestRequest())
        return;
    // A failed request has no body: the labels stay, the page still opens.
    if (const std::optional<ValueSummary> summary = valueSummary(response.body))
        show(*summary);
    openPage(m_pendingCode);
    emit evaluated(m_pendingCode);
}

void ValuePage::show(const ValueSummary& summary) {
    m_openLabel->setText(summary.open);
    m_priceLabel->setText(summary.price);
    m_changeLabel->setText(summary.change);
    m_nameLabel->setText(summary.name);
    // Colours change only when moveColour gives one; otherwise price and change keep their
    // previous colour.
    if (const std::optional<QColor> colour = moveColour(summary.move)) {
        setTextColour(*m_priceLabel, *colour);
        setTextColour(*m_changeLabel, *colour);
    }
}

void ValuePage::openPage(const QString& code) {
    ensurePageView();
    // Same choice as on creation: the local notice when no address is set, else the given code's
    // page.
    if (m_endpoints.valuePages.isEmpty())
        m_pageView->showLocalPage(notConfiguredPage());
    else
        m_pageView->open(valuePageUrl(m_endpoints.valuePages, code));
}

} // namespace tavrin
