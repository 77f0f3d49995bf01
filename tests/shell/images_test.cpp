/*
 * Checks the image files the shell uses after initImages: the sizes, alpha channels and painted
 * 16-pixel cells of the toolbar strip, app icons and tree icon strips, the splash's transparent
 * corners, and whether the SVG icon is well-formed. It also checks the toolbar's command order and
 * that scripts/make_images.py reproduces the committed images byte for byte.
 */
#include "resources/images/images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "resources/images/toolbar_images.h"

namespace pleko {
namespace {

class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override { initImages(); }
};

TEST_F(ImagesTest, StripsAndIconsHaveTheirSizesAndArePainted) {
    struct Row {
        QString path;
        int width, height;
    };
    std::vector<Row> rows = {{TOOLBAR_IMAGE_PATH, TOOLBAR_IMAGE_SIZE * TOOLBAR_IMAGE_COUNT, 16},
                             {appIconPath(16), 16, 16},
                             {appIconPath(32), 32, 32},
                             {appIconPath(48), 48, 48}};
    // Each tree icon set is one strip of TREE_ICONS_PER_SET cells, each 16 pixels wide.
    for (int set = 0; set < TREE_ICON_SETS; ++set) rows.push_back({treeIconsPath(set), 16 * TREE_ICONS_PER_SET, 16});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        QImage image(r.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(r.width, r.height));
        ASSERT_TRUE(image.hasAlphaChannel());
        // No 16x16 cell is empty: every button and every icon draws something.
        for (int x0 = 0; x0 < image.width(); x0 += 16) {
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = x0; x < x0 + 16 && x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
            EXPECT_GT(painted, 20) << "cell at x " << x0;
        }
    }
}

TEST_F(ImagesTest, ExpandedTreeIconsDifferFromCollapsedOnes) {
    for (int set = 0; set < TREE_ICON_SETS; ++set) {
        QImage strip(treeIconsPath(set));
        // Icons are checked in pairs: cell i must differ from i+1, and from i+2, the first cell of
        // the next pair.
        for (int i = 0; i < TREE_ICONS_PER_SET; i += 2)
            EXPECT_NE(strip.copy(16 * i, 0, 16, 16), strip.copy(16 * (i + 1), 0, 16, 16)) << set << " " << i;
        for (int i = 0; i + 2 < TREE_ICONS_PER_SET; i += 2)
            EXPECT_NE(strip.copy(16 * i, 0, 16, 16), strip.copy(16 * (i + 2), 0, 16, 16)) << set << " " << i;
    }
    // Set 9 must map to set 0's file.
    EXPECT_EQ(treeIconsPath(9), treeIconsPath(0));
}

TEST_F(ImagesTest, SplashHasTransparentCornersAndAnOpaqueCard) {
    QImage splash(SPLASH_PATH);
    ASSERT_FALSE(splash.isNull());
    EXPECT_GE(splash.width(), 200);
    // Masking with 0xFFFFFF drops alpha, so only the corners' RGB is compared with
    // SPLASH_TRANSPARENT_RGB, and the centre must be some other colour.
    EXPECT_EQ(splash.pixel(0, 0) & 0xFFFFFF, SPLASH_TRANSPARENT_RGB);
    EXPECT_EQ(splash.pixel(splash.width() - 1, splash.height() - 1) & 0xFFFFFF, SPLASH_TRANSPARENT_RGB);
    EXPECT_NE(splash.pixel(splash.width() / 2, splash.height() / 2) & 0xFFFFFF, SPLASH_TRANSPARENT_RGB);
}

TEST_F(ImagesTest, ScalableIconIsWellFormedSvg) {
    QFile f(APP_ICON_SVG_PATH);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg");
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST_F(ImagesTest, ToolbarCommandsAreTheButtonsInOrder) {
    const int expected[] = {57600, 57601, 57603, 57607, 57635, 57634, 57637, 57643, 57644, 32778, 32779, 32771,
                            32770, 32799, 32810, 32811, 57664, 32776, 32800, 32801, 32840, 32841, 32842};
    // The count is checked first so the loop never reads past the end of expected.
    ASSERT_EQ(std::size(expected), static_cast<size_t>(TOOLBAR_IMAGE_COUNT));
    for (int i = 0; i < TOOLBAR_IMAGE_COUNT; ++i) EXPECT_EQ(TOOLBAR_IMAGES[i], expected[i]) << i;
}

// The committed images are what the script draws: a change to the drawings without rerunning it (or a
// hand-edited image) shows here.
TEST_F(ImagesTest, CommittedImagesMatchTheScript) {
    const QString python = QStandardPaths::findExecutable("python3");
    QString source = qEnvironmentVariable("PLEKO_SOURCE_DIR");
    if (source.isEmpty()) source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../..");
    // Fails rather than skips when python3 is not on PATH.
    ASSERT_FALSE(python.isEmpty()) << "needs python3 (scripts/deps test installs it)";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess p;
    p.start(python, {source + "/scripts/make_images.py", out.path()});
    // The script gets 120000 ms, two minutes, to finish.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QDir committed(source + "/resources/images");
    // Only files the script writes are compared, so an extra committed file goes unchecked, while
    // a script output with no committed twin fails.
    for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
        QFile a(out.filePath(name)), b(committed.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << name.toStdString() << " is not committed";
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString() << " differs from the script's output";
    }
}

}  // namespace
}  // namespace pleko
