// The compiled help pages: the contents page opens from the Help command, every page decodes as UTF-8
// Japanese, every link between pages names a page that exists, and every page is reachable from the
// contents page.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/testing/test_services.h"
#include "shell/ui/help_window.h"

namespace pleko {
namespace {

class HelpPagesTest : public plat::testing::ServicesFixture {
protected:
    static QStringList pages() { return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files); }
    static QString source(const QString& page) {
        QFile f(QStringLiteral(":/help/") + page);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The href targets of a page, as written.
    static QStringList links(const QString& html) {
        static const QRegularExpression href(QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"), QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        for (auto it = href.globalMatch(html); it.hasNext();) out << it.next().captured(1);
        return out;
    }
};

TEST_F(HelpPagesTest, TheHelpCommandOpensTheContentsPage) {
    ASSERT_TRUE(QFile::exists(HELP_CONTENTS_PATH));
    QWidget owner;
    HelpWindow* help = showHelp(&owner);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral(u"目次")));
    EXPECT_EQ(help->documentTitle(), QStringLiteral(u"Pleko ヘルプ 目次"));
    // A second Help raises the same window.
    EXPECT_EQ(showHelp(&owner), help);
    EXPECT_EQ(services.cursor.depth(), 0);
}

TEST_F(HelpPagesTest, EveryLinkResolvesAndEveryPageIsReachable) {
    const QStringList all = pages();
    ASSERT_GE(all.size(), 5) << all.join(' ').toStdString();
    QSet<QString> linked{QStringLiteral("/help/index.html")};
    HelpWindow browser{QString::fromLatin1(HELP_CONTENTS_PATH)};
    for (const QString& page : all) {
        const QString html = source(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        EXPECT_FALSE(html.contains(QChar::ReplacementCharacter)) << page.toStdString() << ": not UTF-8";
        EXPECT_TRUE(html.contains(QStringLiteral(R"(<meta charset="utf-8">)"))) << page.toStdString();
        const QUrl base(QStringLiteral("qrc:/help/") + page);
        const QStringList targets = links(html);
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(targets.contains(QStringLiteral("index.html"))) << page.toStdString();
        }
        for (const QString& target : targets) {
            const QUrl url = base.resolved(QUrl(target));
            ASSERT_EQ(url.scheme(), QStringLiteral("qrc")) << page.toStdString() << " links outside: " << target.toStdString();
            EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path())) << page.toStdString() << " -> " << target.toStdString();
            linked.insert(url.path());
        }
        // The browser shows the page with its title and its Japanese text intact.
        browser.setSource(base);
        EXPECT_FALSE(browser.documentTitle().isEmpty()) << page.toStdString();
        EXPECT_TRUE(browser.toPlainText().contains(browser.documentTitle().section(' ', 0, 0))) << page.toStdString();
    }
    for (const QString& page : all) EXPECT_TRUE(linked.contains(QStringLiteral("/help/") + page)) << page.toStdString() << " is linked from no page";
}

}  // namespace
}  // namespace pleko
