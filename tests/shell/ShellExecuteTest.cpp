/*
 * Tests ShellExecuteA against a desktop handler that QDesktopServices calls for every https and
 * file URL, so each case checks both the returned code and the URL that reached the desktop. The
 * fixture registers the handler before each test and removes it after, so no real browser or file
 * viewer starts. The last test replaces the implementation through its seam, checks the arguments
 * the handler receives, and then checks that the real behaviour is back once the guard is gone.
 */
#include "ShellExecute.h"

#include "SeamGuard.h"
#include "TemporaryFolder.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QObject>
#include <QUrl>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's browser and file handlers.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    // URLs in the order the desktop was asked to open them; each case clears this list first.
    std::vector<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by the name given in SetUp, so the name and the
    // registration must match.
    void open(const QUrl &url) { opened.push_back(url); }
};

class ShellExecuteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both schemes are caught here, because web addresses arrive as https URLs and local files
        // as file URLs.
        for (const char *scheme : {"https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
    }
    void TearDown() override
    {
        // The handlers point at this fixture's object, so they are unregistered before it is
        // destroyed.
        for (const char *scheme : {"https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    DesktopHandler desktop;
};

TEST_F(ShellExecuteTest, OpensAddressesAndFilesThroughTheDesktop)
{
    TemporaryFolder folder;
    folder.writeFile("page.html", "<p>hello</p>");
    const QUrl pageFile = QUrl::fromLocalFile(QString::fromStdString(folder.filePath("page.html")));

    struct Case
    {
        const char *what;
        std::string operation;
        std::string file;
        std::string directory;
        std::int32_t result;
        QUrl opened;
    };
    // A relative file is looked up in the given directory. A missing or empty file gives the
    // not-found code, and a verb other than open gives the no-association code; neither opens
    // anything.
    const Case cases[] = {
        {"web page", "open", "https://veridane.example.org/", "", Platform::ShellOpened,
            QUrl("https://veridane.example.org/")},
        {"no verb means open", "", "https://veridane.example.org/a?b=c", "", Platform::ShellOpened,
            QUrl("https://veridane.example.org/a?b=c")},
        {"file in a directory", "open", "page.html", folder.path(), Platform::ShellOpened,
            pageFile},
        {"absolute file", "open", folder.filePath("page.html"), "", Platform::ShellOpened,
            pageFile},
        {"missing file", "open", "absent.html", folder.path(), Platform::ShellFileNotFound, {}},
        {"empty file", "open", "", "", Platform::ShellFileNotFound, {}},
        {"other verb", "print", "https://veridane.example.org/", "", Platform::ShellNoAssociation,
            {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        desktop.opened.clear();
        EXPECT_EQ(Platform::ShellExecuteA(
                      0x10000, c.operation, c.file, "", c.directory, Platform::ShowNormal),
            c.result);
        // An empty expected URL marks a case in which nothing may reach the desktop.
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(desktop.opened.empty());
        } else {
            ASSERT_EQ(desktop.opened.size(), 1u);
            EXPECT_EQ(desktop.opened[0], c.opened);
        }
    }
}

TEST_F(ShellExecuteTest, ADesktopThatCannotOpenTheAddressIsReportedAsFailure)
{
    // Only the offscreen platform is sure to have no browser to start.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "would start a real browser";
    // With the fixture's https handler removed, QDesktopServices has nothing on this platform that
    // can open the address.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const std::int32_t result = Platform::ShellExecuteA(
        0, "open", "https://veridane.example.org/", "", "", Platform::ShowNormal);
    // As with the Windows call of the same name, a result of 32 or less means failure.
    EXPECT_LE(result, 32);
}

TEST_F(ShellExecuteTest, TheSeamSeesEveryArgumentAndDecidesTheResult)
{
    std::vector<Platform::ShellExecuteCall> calls;
    {
        // While the guard lives, the handler takes the place of the implementation, and whatever
        // it returns becomes the call's result.
        const SeamGuard seam(
            Platform::setShellExecuteHandler, [&](const Platform::ShellExecuteCall &call) {
                calls.push_back(call);
                return 5;
            });
        EXPECT_EQ(Platform::ShellExecuteA(77, "open", "https://x.example/", "-a", "dir", 3), 5);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, 77);
        EXPECT_EQ(calls[0].operation, "open");
        EXPECT_EQ(calls[0].file, "https://x.example/");
        EXPECT_EQ(calls[0].parameters, "-a");
        EXPECT_EQ(calls[0].directory, "dir");
        EXPECT_EQ(calls[0].showCommand, 3);
        // The handler took the call, so the desktop was never asked.
        EXPECT_TRUE(desktop.opened.empty());
    }

    // The guard put the real implementation back.
    EXPECT_EQ(
        Platform::ShellExecuteA(0, "open", "https://x.example/", "", "", 1), Platform::ShellOpened);
    EXPECT_EQ(desktop.opened.size(), 1u);
}

} // namespace

#include "ShellExecuteTest.moc"
