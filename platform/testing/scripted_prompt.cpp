/*
 * Each message box is answered by trying the front step of the script first, then the standing
 * answers, then a safe fallback that counts as unexpected. The builder methods append steps to a
 * deque that is only ever consumed from its front, so a box never skips past a pending dialog
 * step, and a dialog never skips past a pending box step. Every prompt, answered or not, lands in
 * the log, which texts() and unexpectedCount() read back.
 */
#include "platform/testing/scripted_prompt.h"

#include <gtest/gtest.h>

#include "platform/core/message_box.h"

namespace plat::testing {
namespace {

// Whether answer is one of the buttons of the box.
bool answerFits(int buttons, int answer) {
    // Button sets not listed here accept any answer, so only these four layouts are checked.
    switch (buttons) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default: return true;
    }
}

}  // namespace

ScriptedPrompt& ScriptedPrompt::expect(const QString& textPart, int answer) {
    return expect(Expectation{textPart, false, std::nullopt, std::nullopt, answer});
}

ScriptedPrompt& ScriptedPrompt::expectExact(const QString& text, int answer) {
    return expect(Expectation{text, true, std::nullopt, std::nullopt, answer});
}

ScriptedPrompt& ScriptedPrompt::expect(const Expectation& expectation) {
    Step step;
    step.message = expectation;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectDialog(int kind, DialogFill fill) {
    Step step;
    step.dialog = true;
    step.kind = kind;
    step.fill = std::move(fill);
    script_.push_back(std::move(step));
    return *this;
}

// A later call for the same kind replaces the earlier fill.
void ScriptedPrompt::onDialog(int kind, DialogFill fill) { dialogs_[kind] = std::move(fill); }

// Standing texts are tried in the order they were added, and the first part the text contains
// wins, so a broad part added first hides a narrower one added later.
void ScriptedPrompt::always(const QString& textPart, int answer) { standing_.emplace_back(textPart, answer); }

bool ScriptedPrompt::matches(const Expectation& e, const MessageRequest& request) {
    // An exact step compares the whole text; otherwise this is a substring test, so a step with
    // text Save matches a box reading Save changes?.
    if (e.exact ? request.text != e.text : !request.text.contains(e.text)) return false;
    if (e.caption && *e.caption != effectiveCaption(request)) return false;
    if (e.buttons && *e.buttons != request.buttons) return false;
    return true;
}

QString ScriptedPrompt::describe(const Step& step) {
    if (step.dialog) return QStringLiteral("dialog kind %1").arg(step.kind);
    QString s = step.message.exact ? QStringLiteral("box \"%1\"") : QStringLiteral("box containing \"%1\"");
    s = s.arg(step.message.text);
    if (step.message.caption) s += QStringLiteral(" caption \"%1\"").arg(*step.message.caption);
    if (step.message.buttons) s += QStringLiteral(" buttons %1").arg(*step.message.buttons);
    return s;
}

int ScriptedPrompt::message(const MessageRequest& request) {
    Entry entry;
    entry.text = request.text;
    entry.caption = effectiveCaption(request);
    entry.buttons = request.buttons;
    entry.icon = effectiveIcon(request);

    // Only the front step is tried; when it is a dialog step or does not match, the box falls
    // through to the standing answers and the step stays in place.
    if (!script_.empty() && !script_.front().dialog && matches(script_.front().message, request)) {
        entry.answer = script_.front().message.answer;
        script_.pop_front();
        log_.push_back(entry);
        // The scripted answer is still returned after the failure, so the code under test carries
        // on with it.
        if (!answerFits(request.buttons, entry.answer)) {
            ADD_FAILURE() << "Scripted answer " << entry.answer << " is not a button of the box \""
                          << request.text.toStdString() << "\" (buttons " << request.buttons << ")";
        }
        return entry.answer;
    }
    for (const auto& [part, answer] : standing_) {
        if (request.text.contains(part)) {
            entry.answer = answer;
            log_.push_back(entry);
            return answer;
        }
    }
    // Neither the script nor a standing answer fits. expected turns false even when not strict, so
    // unexpectedCount() still counts this box.
    entry.answer = safeAnswer(request.buttons);
    entry.expected = false;
    log_.push_back(entry);
    if (strict_) {
        ADD_FAILURE() << "Unexpected message box: \"" << request.text.toStdString() << "\" caption \""
                      << entry.caption.toStdString() << "\" buttons " << request.buttons << "; next expected: "
                      << (script_.empty() ? std::string("nothing") : describe(script_.front()).toStdString());
    }
    return entry.answer;
}

bool ScriptedPrompt::run(DialogRequest& request) {
    Entry entry;
    entry.dialog = true;
    entry.kind = request.kind;
    DialogFill fill;
    if (!script_.empty() && script_.front().dialog && script_.front().kind == request.kind) {
        // The fill is moved because the step is dropped right after; a standing fill below is
        // copied instead, since it stays for later dialogs.
        fill = std::move(script_.front().fill);
        script_.pop_front();
    } else if (auto it = dialogs_.find(request.kind); it != dialogs_.end()) {
        fill = it->second;
    }
    // No scripted or standing fill was found, so the dialog counts as cancelled.
    if (!fill) {
        entry.expected = false;
        log_.push_back(entry);
        if (strict_) {
            ADD_FAILURE() << "Unexpected dialog kind " << request.kind << "; next expected: "
                          << (script_.empty() ? std::string("nothing") : describe(script_.front()).toStdString());
        }
        return false;
    }
    const bool ok = fill(request);
    entry.answer = ok ? 1 : 0;
    log_.push_back(entry);
    return ok;
}

QString ScriptedPrompt::pending() const {
    QStringList lines;
    for (const Step& step : script_) lines << describe(step);
    return lines.join('\n');
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const Entry& e : log_)
        if (!e.dialog) out << e.text;
    return out;
}

int ScriptedPrompt::unexpectedCount() const {
    int n = 0;
    for (const Entry& e : log_) n += e.expected ? 0 : 1;
    return n;
}

// The strict setting is kept; only the script, the standing answers and the log are emptied.
void ScriptedPrompt::clear() {
    script_.clear();
    dialogs_.clear();
    standing_.clear();
    log_.clear();
}

}  // namespace plat::testing
