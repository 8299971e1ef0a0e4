// Shows one web page as plain rich text: it runs no script, follows no link and loads nothing that the page
// refers to. Main thread only.
#pragma once

#include <QTextBrowser>

#include <memory>
#include <string_view>

class QNetworkAccessManager;
class QNetworkReply;

namespace Vantrel::Basis {

class TPageBrowser : public QTextBrowser {
public:
    explicit TPageBrowser(QWidget* Parent = nullptr);
    ~TPageBrowser() override;

    // Returns at once. A page that is still on its way is given up.
    void Navigate(std::string_view Address);

private:
    QVariant loadResource(int Type, const QUrl& Name) override;
    void DropReply();
    void ShowReply();

    std::unique_ptr<QNetworkAccessManager> FNetwork;
    std::unique_ptr<QNetworkReply> FReply;
};

} // namespace Vantrel::Basis
