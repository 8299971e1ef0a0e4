#include "uPageBrowser.h"

#include "uQtText.h"
#include "uText.h"
#include "uToolkit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Vantrel::Basis {

TPageBrowser::TPageBrowser(QWidget* Parent) : QTextBrowser(Parent) {
    setOpenLinks(false);
}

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
}

// An empty answer would send the document looking among the local files.
QVariant TPageBrowser::loadResource(int, const QUrl&) {
    return QByteArray("");
}

// Ending a reply that is under way reports it as finished.
void TPageBrowser::DropReply() {
    if (FReply)
        FReply->disconnect(this);
    FReply.reset();
}

void TPageBrowser::ShowReply() {
    if (FReply->error() != QNetworkReply::NoError)
        return setPlainText("无法打开页面：" + FReply->errorString());
    const std::string Bytes = FReply->readAll().toStdString();
    setHtml(ToQString(IsUtf8(Bytes) ? Bytes : GbkToUtf8(Bytes)));
}

} // namespace Vantrel::Basis
