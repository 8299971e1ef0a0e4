/*
 * Fetches one page at a time without blocking and shows it as flattened text. Navigate drops the
 * former reply and connects the new one to CheckSize, which watches the arriving data, and to
 * ShowReply, which displays the finished page or the error.
 */
#include "uPageBrowser.h"

#include "uFlatPage.h"
#include "uQtText.h"
#include "uText.h"
#include "uToolkit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Vantrel::Basis {

TPageBrowser::TPageBrowser(QWidget* Parent) : QTextBrowser(Parent) {}

TPageBrowser::~TPageBrowser() {
    DropReply();
}

void TPageBrowser::Navigate(std::string_view Address) {
    DropReply();
    if (!FNetwork) {
        FNetwork = std::make_unique<QNetworkAccessManager>();
        FNetwork->setTransferTimeout();
    }
    setPlainText("正在打开页面...");
    FReply.reset(FNetwork->get(QNetworkRequest(QUrl::fromUserInput(ToQString(Address)))));
    connect(FReply.get(), &QNetworkReply::finished, this, [this] { RunHandler([this] { ShowReply(); }); });
    connect(FReply.get(), &QNetworkReply::readyRead, this, [this] { RunHandler([this] { CheckSize(); }); });
}

void TPageBrowser::ShowNone() {
    DropReply();
    clear();
}

// Ending a reply that is under way reports it as finished.
void TPageBrowser::DropReply() {
    if (FReply)
        FReply->disconnect(this);
    FReply.reset();
}

void TPageBrowser::CheckSize() {
    // Nothing is read before the reply finishes, so this is the size received so far; exactly
    // 262144 bytes still pass.
    if (FReply->bytesAvailable() <= MaxPageBytes)
        return;
    // Must precede abort, which emits finished and would let ShowReply overwrite the message.
    FReply->disconnect(this);
    FReply->abort();
    ShowFailure("页面太大");
}

void TPageBrowser::ShowFailure(const QString& Reason) {
    setPlainText("无法打开页面：" + Reason);
}

void TPageBrowser::ShowReply() {
    if (FReply->error() != QNetworkReply::NoError)
        return ShowFailure(FReply->errorString());
    const std::string Bytes = FReply->readAll().toStdString();
    // Bytes that are not valid UTF-8 are taken as GBK.
    setHtml(ToQString(FlatPage(IsUtf8(Bytes) ? Bytes : GbkToUtf8(Bytes))));
}

} // namespace Vantrel::Basis
