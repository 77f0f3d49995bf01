// The toolkit's own texts (standard buttons) read in Japanese once its translations are installed.
#include "platform/qt/qt_translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(QtTranslationsTest, StandardButtonsReadInJapanese) {
    ASSERT_TRUE(installQtTranslations(*qApp)) << "qtbase_ja.qm missing: scripts/deps installs qt6-translations-l10n";
    QMessageBox box(QMessageBox::Question, "Pleko", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral(u"はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral(u"いいえ(&N)"));
    EXPECT_NE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    // Later tests in this process see the toolkit's own texts again.
    qDeleteAll(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}

}  // namespace
}  // namespace plat
