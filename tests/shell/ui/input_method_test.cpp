// Japanese typed through the input method into the running editor: the composition (preedit) stays out
// of the document, committed text lands at the caret as code page 932 bytes, Ctrl+S writes those bytes
// in the item's place and the document reads back with the same item text.
#include <QCoreApplication>
#include <QInputMethodEvent>

#include "platform/core/cp932.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

// Plan (first idea), Tasks with its child Buy.
constexpr char OUTLINE_HEAD[] = "Plan\r\nfirst idea\r\n\t\r\nTasks";
constexpr char OUTLINE_TAIL[] = "\r\n1\t\r\nBuy\r\n";

class InputMethodTest : public EditorWorkspaceTest {
protected:
    void SetUp() override {
        EditorWorkspaceTest::SetUp();
        path = write("plan.plk", std::string(OUTLINE_HEAD) + OUTLINE_TAIL);
        start({path});
    }
    DocumentSession& session() { return active(); }
    // Selects "Tasks" (the second top-level row) from the keyboard and puts the caret at the end of its
    // first line, in the text pane, which gets the focus.
    TextPane* typeIntoTasks() {
        DocumentSession& s = session();
        s.treePane()->setFocus();
        QTest::keyClick(s.treePane(), Qt::Key_Home);
        QTest::keyClick(s.treePane(), Qt::Key_Down);
        EXPECT_EQ(s.outline().currentNumber(), 1);
        TextPane* pane = s.textPane();
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_End);
        return pane;
    }
    static void preedit(QWidget* w, const QString& text, int cursor) {
        QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1)});
        QCoreApplication::sendEvent(w, &event);
    }
    static void commit(QWidget* w, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(w, &event);
    }
    static std::string firstLine(const LineBuffer& b) {
        std::string line(b.lineView(0));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return line;
    }
    QString path;
};

TEST_F(InputMethodTest, CompositionStaysOutOfTheTextUntilCommitted) {
    TextPane* pane = typeIntoTasks();
    preedit(pane, QStringLiteral(u"にほんご"), 2);
    preedit(pane, QStringLiteral(u"日本語"), 3);
    EXPECT_EQ(firstLine(*pane->model().buffer()), "Tasks");
    EXPECT_FALSE(session().document().isModified());

    // Cancelling the composition (no commit, empty preedit) leaves nothing behind.
    preedit(pane, QString(), 0);
    EXPECT_EQ(firstLine(*pane->model().buffer()), "Tasks");
    EXPECT_FALSE(session().document().isModified());

    // The commit replaces the composition; the next composition is shown, not typed.
    preedit(pane, QStringLiteral(u"てきすと"), 4);
    QInputMethodEvent event(QStringLiteral(u"か"), {});
    event.setCommitString(QStringLiteral(u"テキスト"));
    QCoreApplication::sendEvent(pane, &event);
    EXPECT_EQ(firstLine(*pane->model().buffer()), "Tasks" + plat::fromQString(QStringLiteral(u"テキスト")));
    EXPECT_TRUE(session().document().isModified());
}

TEST_F(InputMethodTest, CommittedJapaneseIsSavedAsCp932AndReadsBack) {
    TextPane* pane = typeIntoTasks();
    preedit(pane, QStringLiteral(u"にほんご"), 4);
    commit(pane, QStringLiteral(u"日本語テキスト"));
    commit(pane, QStringLiteral(u"ｶﾀｶﾅ"));       // half-width katakana: one byte each
    commit(pane, QStringLiteral(u"\U0001F600"));  // no code in code page 932
    commit(pane, QStringLiteral(u"〜①"));         // the wave dash input methods send here; a circled digit

    // 日 93FA, 本 967B, 語 8CEA, テ 8365, キ 834C, ス 8358, ト 8367; ｶﾀｶﾅ B6 C0 B6 C5; the emoji
    // becomes one '?'; 〜 8160, ① 8740.
    const std::string typed =
        "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67"
        "\xB6\xC0\xB6\xC5"
        "?"
        "\x81\x60\x87\x40";
    EXPECT_EQ(typed, plat::fromQString(QStringLiteral(u"日本語テキストｶﾀｶﾅ?〜①")));
    EXPECT_EQ(firstLine(*pane->model().buffer()), "Tasks" + typed);

    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(session().document().isModified());
    EXPECT_EQ(read(path), OUTLINE_HEAD + typed + OUTLINE_TAIL);

    // Reopened: the same item text. It decodes to the typed characters, the wave dash as the full-width
    // tilde that shares its code.
    ASSERT_TRUE(workspace().closeActive());
    ASSERT_TRUE(workspace().openPath(path));
    TextPane* again = typeIntoTasks();
    EXPECT_EQ(firstLine(*again->model().buffer()), "Tasks" + typed);
    EXPECT_EQ(plat::toQString(firstLine(*again->model().buffer())), QStringLiteral(u"Tasks日本語テキストｶﾀｶﾅ?～①"));
}

TEST_F(InputMethodTest, CommitReplacesTheSelectionAndFollowsTheCaret) {
    TextPane* pane = typeIntoTasks();
    QTest::keyClick(pane, Qt::Key_Home, Qt::ShiftModifier);  // "Tasks" selected
    commit(pane, QStringLiteral(u"予定"));
    commit(pane, QStringLiteral(u"表"));
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Left);
    commit(pane, QStringLiteral(u"の"));
    EXPECT_EQ(plat::toQString(firstLine(*pane->model().buffer())), QStringLiteral(u"予の定表"));
}

}  // namespace
}  // namespace pleko
