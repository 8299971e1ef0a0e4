// Shows the text of one web page: it runs no script, follows no link and loads nothing that the page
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
    static constexpr int MaxPageBytes = 256 * 1024;

    explicit TPageBrowser(QWidget* Parent = nullptr);
    ~TPageBrowser() override;

    // Returns at once. A page that is still on its way is given up.
    void Navigate(std::string_view Address);
    // Ends a page on its way and shows none.
    void ShowNone();

private:
    void DropReply();
    void CheckSize();
    void ShowReply();
    void ShowFailure(const QString& Reason);

    std::unique_ptr<QNetworkAccessManager> FNetwork;
    std::unique_ptr<QNetworkReply> FReply;
};

} // namespace Vantrel::Basis
