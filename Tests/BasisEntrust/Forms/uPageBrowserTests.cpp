/*
 * Drives a browser window through generated pages and a local server, then judges it by the text,
 * pixels and layout it ends up with. Pages given as markup pass through Open, which waits for a
 * marker word before the test goes on. The flattening of markup is checked directly, without a
 * window.
 */
#include "uFlatPage.h"
#include "uPageBrowser.h"
#include "uQtText.h"
#include "uWindowTest.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace Vantrel::Basis {
namespace {

class TPageBrowserTest : public TWindowTest {
protected:
    TPageBrowserTest() : TWindowTest({.StartLibrary = false}) { Browser.show(); }

    bool Shows(const char* Text) {
        return WaitUntil([&] { return Browser.toPlainText().contains(Text); });
    }

    bool Open(const QString& Page) {
        // Base64 keeps quotes, '#' and '%' in the markup from being read as part of the URL.
        Browser.Navigate("data:text/html;base64," + ("end" + Page).toUtf8().toBase64().toStdString());
        return Shows("end");
    }

    TPageBrowser Browser;
};

TEST_F(TPageBrowserTest, APageCannotShowALocalFile) {
    const QString File = ToQString(Home() + "private.png");
    QImage Private(200, 200, QImage::Format_RGB32);
    Private.fill(Qt::red);
    ASSERT_TRUE(Private.save(File));
    ASSERT_TRUE(Open("<br><img src='" + File + "'>"));
    // The point lies inside the 200 x 200 picture, below the first line, so it would be red had
    // the file been loaded.
    EXPECT_NE(Browser.grab().toImage().pixelColor(60, 100), QColor(Qt::red));
}

TEST_F(TPageBrowserTest, APageWithoutEndIsCutOff) {
    QTcpServer Server;
    ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
    Browser.Navigate(Format("http://127.0.0.1:%d/", int{Server.serverPort()}));
    ASSERT_TRUE(WaitUntil([&] { return Server.hasPendingConnections(); }));
    QTcpSocket* Client = Server.nextPendingConnection();
    ASSERT_TRUE(WaitUntil([&] { return Client->bytesAvailable() > 0; }));
    // With no Content-Length and the connection left open, only the size limit can end this page.
    Client->write("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(2 * TPageBrowser::MaxPageBytes, 'x'));
    EXPECT_TRUE(Shows("无法打开页面：页面太大"));
    EXPECT_TRUE(WaitUntil([&] { return Client->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(TPageBrowserTest, NoMarkupStopsOrCrashesTheWindow) {
    for (const char* Piece :
         {"<table><tr><td>x", "<td colspan=20000>x<tr>", "<ul><li>x", "<h1>x", "xxxxxxxxxx"}) {
        // Unclosed tags repeated 3000 times nest deeply; the last piece makes one unbroken word of
        // 30,000 letters.
        ASSERT_TRUE(Open(QString(Piece).repeated(3000))) << Piece;
        // Asking for the size forces the layout to be completed.
        EXPECT_FALSE(Browser.document()->size().isEmpty());
    }
}

TEST(FlatPage, KeepsHeadingsAndTextOnly) {
    EXPECT_EQ(FlatPage("<title>T</title><SCRIPT>if (a<b) c();</Script ><!-- a > b --><H2 id=1>News</H2>"
                       "<table><tr><td>A<td><a href=x>B</a> &amp; C</table><li>D<br/>E<img src="),
              "<h2>News</h2><p> A B &amp; C</p><p>• D</p><p>E</p>");
}

} // namespace
} // namespace Vantrel::Basis
