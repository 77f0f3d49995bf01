// The pane's working list of emphasis rules: fetched from the store by set name, with the comment
// colouring and quote suppression it brings.
#include <QTemporaryDir>

#include "editor/emphasis/emphasis_store.h"
#include "resources/command_ids.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

EmphasisRule rule(std::string text) {
    EmphasisRule r;
    r.text = std::move(text);
    r.color = 0x0000FF;
    return r;
}

class PaneEmphasisTest : public PaneFixture {
protected:
    PaneEmphasisTest() : store(dir.path()) {
        EmphasisRule comment = EmphasisRule::commentRecord();
        comment.color = 0x123456;
        store.storeSet({comment, rule("int")}, "c");
        store.storeSet({rule("ab")}, "plain");
        load("int x; /* ab */\n");
    }
    QTemporaryDir dir;
    EmphasisStore store;
};

TEST_F(PaneEmphasisTest, ASetWithACommentRecordTurnsCommentColouringOn) {
    ASSERT_TRUE(model.fetchEmphasisSet(store, "c", true));
    EXPECT_EQ(model.emphasis().rules().size(), 2u);
    EXPECT_EQ(buffer.cLang(), 1);
    EXPECT_EQ(model.renderOptions().commentColor, 0x123456u);
    EXPECT_TRUE(model.emphasis().suppressInQuotes());
    EXPECT_TRUE(model.comments().suppressInQuotes());
    EXPECT_TRUE(pane.commandState(cmd::C_LANGUAGE).checked);
}

TEST_F(PaneEmphasisTest, SetsWithoutACommentRecordAndUnknownAndEmptyNames) {
    ASSERT_TRUE(model.fetchEmphasisSet(store, "c", false));
    ASSERT_TRUE(model.fetchEmphasisSet(store, "plain", false));
    ASSERT_EQ(model.emphasis().rules().size(), 1u);
    EXPECT_EQ(model.emphasis().rules()[0].text, "ab");
    EXPECT_EQ(buffer.cLang(), 0);

    // A name the store does not hold leaves the list as it is.
    EXPECT_FALSE(model.fetchEmphasisSet(store, "gone", false));
    EXPECT_EQ(model.emphasis().rules().size(), 1u);

    ASSERT_TRUE(model.fetchEmphasisSet(store, "c", true));
    ASSERT_TRUE(model.fetchEmphasisSet(store, "", true));  // no set: everything off
    EXPECT_TRUE(model.emphasis().rules().empty());
    EXPECT_EQ(buffer.cLang(), 0);
    EXPECT_FALSE(model.comments().suppressInQuotes());
}

}  // namespace
}  // namespace pleko::test
