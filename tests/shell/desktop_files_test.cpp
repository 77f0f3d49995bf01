// The installed desktop entry and MIME type agree with each other and with the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The source root comes from PLEKO_SOURCE_DIR, else two levels above this test file's folder as
// recorded in __FILE__.
QString sourceDir() {
    QString source = qEnvironmentVariable("PLEKO_SOURCE_DIR");
    return source.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../..") : source;
}

// A file that cannot be opened reads as empty, which the ASSERT below then reports.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DesktopFilesTest, EntryOpensPlkFilesWithTheProgramAndItsIcon) {
    const QString entry = readAll(sourceDir() + "/data/pleko.desktop");
    ASSERT_FALSE(entry.isEmpty());
    QHash<QString, QString> keys;
    for (const QString& line : entry.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // eq > 0 skips lines with no = and lines that start with one; splitting at the first =
        // keeps any later ones in the value, and a repeated key keeps its last value.
        if (eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
    }
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(keys.value("Type"), "Application");
    EXPECT_EQ(keys.value("Exec"), "pleko %F");  // every argument is a path
    EXPECT_EQ(keys.value("Icon"), "pleko");
    EXPECT_EQ(keys.value("MimeType"), "application/x-pleko-outline;");

    QFile mime(sourceDir() + "/data/pleko-mime.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QString type, glob;
    // Every element is visited, so the last mime-type and glob seen are the ones compared.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"mime-type") type = xml.attributes().value("type").toString();
        if (xml.name() == u"glob") glob = xml.attributes().value("pattern").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(type, "application/x-pleko-outline");
    EXPECT_EQ(glob, "*.plk");
}

}  // namespace
