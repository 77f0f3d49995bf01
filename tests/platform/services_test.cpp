// Platform services: the scripted prompt, progress throttling, manual timers, and the install/override
// rules every test relies on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "platform/core/virtual_keys.h"
#include "platform/testing/test_services.h"

namespace plat {
namespace {

using namespace Qt::StringLiterals;

using testing::ScriptedPrompt;
using testing::ServicesFixture;

// ---- Prompt -------------------------------------------------------------------------------------------

class PromptTest : public ServicesFixture {};

TEST_F(PromptTest, AnswersInScriptOrderAndLogsEveryBox) {
    // expect matches part of the text and expectExact the whole text; expect returns the prompt so
    // calls chain, and answers are used in script order.
    services.prompt.expect(u"保存しますか"_s, IDYES).expectExact(u"File Open error"_s, IDOK);
    EXPECT_EQ(messageBox(u"a.plk への変更を保存しますか?"_s, MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(messageBox(u"File Open error"_s), IDOK);
    EXPECT_TRUE(services.prompt.allConsumed());
    // Every box is logged, matched or not, with caption, buttons and icon.
    ASSERT_EQ(services.prompt.log().size(), 2u);
    const auto& first = services.prompt.log()[0];
    EXPECT_EQ(first.caption, u"Pleko"_s);
    EXPECT_EQ(first.buttons, MB_YESNOCANCEL);
    // The test expects a box with a Cancel choice to show the Question icon and a plain box the
    // Warning icon.
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(services.prompt.log()[1].icon, MessageIcon::Warning);
}

TEST_F(PromptTest, OutOfOrderBoxFailsGetsSafeAnswerAndLeavesScript) {
    services.prompt.expect(u"first"_s, IDYES);
    int answer = 0;
    // A box that does not match the next expectation is a non-fatal failure and gets the safe
    // answer for its buttons, No here.
    EXPECT_NONFATAL_FAILURE(answer = messageBox(u"second"_s, MB_YESNO), "Unexpected message box");
    EXPECT_EQ(answer, IDNO);
    // The missed expectation stays queued and matches the next box with its text.
    EXPECT_FALSE(services.prompt.allConsumed());
    EXPECT_EQ(messageBox(u"first"_s, MB_YESNO), IDYES);
    EXPECT_EQ(services.prompt.unexpectedCount(), 1);
}

TEST_F(PromptTest, AScriptedAnswerMustBeAButtonOfTheBox) {
    services.prompt.expect(u"done"_s, IDYES);
    // A Yes answer scripted for an OK-only box is reported as a failure.
    EXPECT_NONFATAL_FAILURE(messageBox(u"done"_s, MB_OK), "not a button of the box");
}

TEST_F(PromptTest, SafeAnswerPerButtonSet) {
    // Non-strict mode lets unscripted boxes pass without a failure.
    services.prompt.setStrict(false);
    const struct {
        int buttons;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
    for (const auto& c : cases) EXPECT_EQ(messageBox(u"?"_s, c.buttons), c.answer) << c.buttons;
}

TEST_F(PromptTest, CaptionAndButtonsCanBePartOfTheExpectation) {
    ScriptedPrompt::Expectation e;
    e.text = u"見つかりません"_s;
    e.caption = u"検索"_s;
    e.buttons = MB_OK;
    e.answer = IDOK;
    services.prompt.expect(e);
    // The plain call uses the default caption, so the caption in the expectation misses; the miss
    // leaves the expectation queued.
    EXPECT_NONFATAL_FAILURE(messageBox(u"見つかりません"_s), "Unexpected");  // caption "Pleko"
    // messageBoxOwned with a null owner passes the caption, so this call matches.
    EXPECT_EQ(messageBoxOwned(nullptr, u"見つかりません"_s, u"検索"_s), IDOK);
}

TEST_F(PromptTest, DialogsAnsweredByScriptThenStandingCallbackElseCancelled) {
    // A scripted dialog is used once, in script order, and may check the request before filling in
    // the answer.
    services.prompt.expectDialog<SaveFileRequest>(DIALOG_SAVE_FILE, [](SaveFileRequest& r) {
        EXPECT_EQ(r.defaultSuffix, u"plk"_s);
        r.chosenPath = u"/tmp/x.plk"_s;
        return true;
    });
    // A standing callback answers every request of its kind once no scripted dialog is queued.
    services.prompt.onDialog<ColourRequest>(DIALOG_COLOUR, [](ColourRequest& r) {
        r.colour = 0x3273FF;
        return true;
    });
    SaveFileRequest save;
    ASSERT_TRUE(runDialog(save));
    EXPECT_EQ(save.chosenPath, u"/tmp/x.plk"_s);
    // Both colour requests get the standing answer.
    for (int i = 0; i < 2; ++i) {
        ColourRequest colour;
        EXPECT_TRUE(runDialog(colour));
        EXPECT_EQ(colour.colour, 0x3273FFu);
    }
    OpenFileRequest open;
    bool ok = true;
    // A kind with neither a script nor a callback is a failure and returns false.
    EXPECT_NONFATAL_FAILURE(ok = runDialog(open), "Unexpected dialog kind 1");
    EXPECT_FALSE(ok);
}

TEST_F(PromptTest, Cp932TextIsDecodedForTheBox) {
    services.prompt.expectExact(u"登録できません"_s, IDOK);
    // "登録できません" in code page 932
    EXPECT_EQ(messageBoxCp932("\x93\x6f\x98\x5e\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"), IDOK);
}

// ---- Install and override -----------------------------------------------------------------------------

TEST(ServicesInstall, OverrideNestsAndRestores) {
    testing::FakeClock outer(5), inner(77);
    Services a;
    a.clock = &outer;
    {
        // An override installs its Services for its own lifetime and puts back the one that was
        // current when it ends.
        ServicesOverride first(a);
        EXPECT_EQ(tickMs(), 5);
        Services b;
        b.clock = &inner;
        {
            ServicesOverride second(b);
            EXPECT_EQ(tickMs(), 77);
        }
        // Ending the inner override brings back the outer clock, not the default.
        EXPECT_EQ(tickMs(), 5);
    }
    // After both scopes the fake clock is no longer installed.
    EXPECT_NE(&clock(), static_cast<Clock*>(&outer));
}

TEST(ServicesInstall, DefaultsAnswerSafelyWithoutUi) {
    // A Services with no members set has no UI hooks, yet every call below must still answer.
    ServicesOverride none{Services{}};
    EXPECT_EQ(messageBox(u"x"_s, MB_YESNO), IDNO);
    OpenFileRequest open;
    EXPECT_FALSE(runDialog(open));
    // The test expects clipboard text to stop at the embedded NUL, so five bytes read back as
    // "ab".
    EXPECT_TRUE(setClipboardText(std::string_view("ab\0cd", 5)));
    EXPECT_EQ(clipboardText(), "ab");
    bool ran = false;
    // Without a progress service the body still runs at once, and its result is returned.
    EXPECT_TRUE(runWithProgress(6, [&](ProgressSink& sink) {
        sink.report(1, 2);
        ran = true;
        return true;
    }));
    EXPECT_TRUE(ran);
    { WaitCursor wait; }
    // With no key service every key reads as up.
    EXPECT_FALSE(isKeyDown(VK_SHIFT));
}

TEST(ServicesInstall, FixtureHomeIsAFreshFolderAndIsRestored) {
    const QByteArray before = qgetenv("PLEKO_HOME");
    QString home;
    {
        testing::TestServices services;
        // TestServices points the home variable at a new empty folder for its lifetime.
        home = services.home();
        EXPECT_EQ(QString::fromLocal8Bit(qgetenv("PLEKO_HOME")), home);
        EXPECT_TRUE(QDir(home).isEmpty());
    }
    // On destruction the folder is deleted and the variable's previous value restored.
    EXPECT_FALSE(QFileInfo::exists(home));
    EXPECT_EQ(qgetenv("PLEKO_HOME"), before);
}

// ---- Progress -----------------------------------------------------------------------------------------

TEST(ProgressStep, ScalesDoneToTwentySteps) {
    const struct {
        int64_t done, total;
        int step;
    } cases[] = {
        {0, 100, 0},   {4, 100, 0},   {5, 100, 1},    {99, 100, 19},   {100, 100, 20}, {150, 100, 20},
        {0, 0, 20},    {-1, 10, 0},   // empty file: finished, no division by zero
        {3'000'000'000LL, 4'000'000'000LL, 15},  // above 2 GB: no overflow
    };
    // Maps done over total to 0..20, rounding down: 5/100 gives 1 and 99/100 gives 19. Done above
    // total is capped at 20, and 3e9 of 4e9 gives 15.
    for (const auto& c : cases) EXPECT_EQ(progressStep(c.done, c.total), c.step) << c.done << "/" << c.total;
}

TEST(ProgressThrottle, ThousandReportsInOneSecondRepaintAtMostTwentyOneTimesAndEndAtTwenty) {
    ProgressThrottle throttle;
    int repaints = 0;
    int shown = -1;
    for (int i = 1; i <= 1000; ++i) {
        // Fake times are passed in, so the throttle needs no clock.
        const int64_t now = i;  // one report per millisecond
        // i*7 of 7000 is i/1000 of the work, so the step rises by one every 50 reports, 20 changes
        // in all.
        if (throttle.offer(progressStep(i * 7, 7000), now)) {
            ++repaints;
            shown = throttle.shown();
        }
    }
    if (throttle.finish()) {
        ++repaints;
        shown = throttle.shown();
    }
    // At most 21 repaints: the first offer plus one per step change.
    EXPECT_LE(repaints, 21);
    EXPECT_GE(repaints, 15);
    // Any final step held back by the throttle is shown by finish.
    EXPECT_EQ(shown, 20);
}

TEST(ProgressThrottle, UnchangedValueNeverRepaintsAndFinalValueIsNotLost) {
    ProgressThrottle throttle;
    // The first offer always repaints.
    EXPECT_TRUE(throttle.offer(0, 0));
    EXPECT_FALSE(throttle.offer(0, 500));  // unchanged
    EXPECT_TRUE(throttle.offer(3, 510));
    EXPECT_FALSE(throttle.offer(4, 520));  // changed, but only 10 ms after the last repaint
    // Returning to the shown value drops the pending 4, so finish below has nothing to show.
    EXPECT_FALSE(throttle.offer(3, 530));  // back to the value shown
    EXPECT_FALSE(throttle.finish());
    // 30 ms after the last repaint is still too soon, so 20 is held as pending.
    EXPECT_FALSE(throttle.offer(20, 540));
    // finish shows a held value that differs from the one shown.
    EXPECT_TRUE(throttle.finish());
    EXPECT_EQ(throttle.shown(), 20);
}

TEST_F(PromptTest, FakeProgressRunnerRunsAtOnceAndLogs) {
    // The fake runner calls the body at once and logs its mode, every report and the returned
    // result.
    EXPECT_FALSE(runWithProgress(4, [](ProgressSink& sink) {
        sink.report(10, 20);
        return false;
    }));
    ASSERT_EQ(services.progress.count(), 1);
    EXPECT_EQ(services.progress.runs()[0].mode, 4);
    EXPECT_EQ(services.progress.runs()[0].reports.size(), 1u);
    EXPECT_FALSE(services.progress.runs()[0].result);
}

// ---- Timers, clock, beeps -----------------------------------------------------------------------------

struct Recorder : TimerOwner {
    // Each firing as (timer id, fake time when it fired).
    std::vector<std::pair<int, int64_t>> ticks;
    // Optional hook so a test can kill or start timers from inside the handler.
    std::function<void(int)> onTick;
    void onTimer(int id) override {
        ticks.emplace_back(id, plat::tickMs());
        if (onTick) onTick(id);
    }
};

class TimersTest : public ServicesFixture {};

TEST_F(TimersTest, RestartReplacesThePeriod) {
    Recorder pane;
    const int64_t t0 = tickMs();
    setTimer(&pane, 1, 30);
    // 20 ms pass before the restart.
    services.timers.advance(20);
    // The restart resets the countdown: ticks fall at 20+90 = 110 and 110+90 = 200.
    setTimer(&pane, 1, 90);  // restarted: next tick 90 ms from now, not at 30
    EXPECT_EQ(services.timers.period(&pane, 1), 90);
    services.timers.advance(200);
    ASSERT_EQ(pane.ticks.size(), 2u);
    EXPECT_EQ(pane.ticks[0].second - t0, 110);
    EXPECT_EQ(pane.ticks[1].second - t0, 200);
}

TEST_F(TimersTest, KillInsideTheHandlerMakesAOneShot) {
    Recorder dialog;
    // Killing itself on the first tick makes the periodic timer fire only once.
    dialog.onTick = [&](int id) { killTimer(&dialog, id); };
    setTimer(&dialog, 5, 200);
    services.timers.advance(1000);
    EXPECT_EQ(dialog.ticks.size(), 1u);
    EXPECT_FALSE(services.timers.isActive(&dialog, 5));
    killTimer(&dialog, 5);  // unknown timer: harmless
}

TEST_F(TimersTest, TimersOfTwoOwnersAreSeparateAndDieWithTheirOwner) {
    Recorder tree;
    {
        Recorder pane;
        setTimer(&pane, 4, 500);
        setTimer(&tree, 4, 500);
        // The same id on two owners gives two separate timers.
        EXPECT_EQ(services.timers.activeCount(), 2);
    }
    // The test expects a destroyed owner's timer to be dropped.
    EXPECT_EQ(services.timers.activeCount(), 1);
    services.timers.advance(1000);
    // The surviving 500 ms timer fires at 500 and 1000.
    EXPECT_EQ(tree.ticks.size(), 2u);
}

TEST_F(TimersTest, HandlerStartingAnotherTimerIsHonoured) {
    Recorder frame;
    // Timer 6 fires at 50, kills itself and starts timer 3, which fires at 60 and then kills
    // itself.
    frame.onTick = [&](int id) {
        if (id == 6) {
            killTimer(&frame, 6);
            setTimer(&frame, 3, 10);
        } else {
            killTimer(&frame, 3);
        }
    };
    setTimer(&frame, 6, 50);
    services.timers.advance(100);
    ASSERT_EQ(frame.ticks.size(), 2u);
    EXPECT_EQ(frame.ticks[1].first, 3);
    // Timer 3 is honoured 10 ms after the handler that started it.
    EXPECT_EQ(frame.ticks[1].second - frame.ticks[0].second, 10);
}

TEST_F(TimersTest, SleepIsInstantAndBeepsCarryFakeTime) {
    beep(BeepKind::Warning);
    // Sleeping advances the fake clock by 500 ms at once and records the request.
    sleepMs(500);
    beep(BeepKind::Warning);
    ASSERT_EQ(services.beeps.count(), 2);
    // Beeps are stamped with fake time, so the sleep shows as exactly 500 ms.
    EXPECT_EQ(services.beeps.entries()[1].timeMs - services.beeps.entries()[0].timeMs, 500);
    EXPECT_EQ(services.clock.sleeps(), std::vector<int>{500});
}

TEST_F(TimersTest, WaitCursorNests) {
    {
        WaitCursor outer;
        WaitCursor inner;
        // depth counts the nested cursors currently alive; maxDepth keeps the highest depth
        // reached.
        EXPECT_EQ(services.cursor.depth(), 2);
    }
    EXPECT_EQ(services.cursor.depth(), 0);
    EXPECT_EQ(services.cursor.maxDepth(), 2);
}

TEST_F(TimersTest, ShiftPressedAfterSomePolls) {
    // The key reads as up for three polls and as down from the fourth.
    services.keys.pressAfterPolls(VK_SHIFT, 3);
    int polls = 0;
    while (!isKeyDown(VK_SHIFT)) ++polls;
    EXPECT_EQ(polls, 3);
}

}  // namespace
}  // namespace plat
