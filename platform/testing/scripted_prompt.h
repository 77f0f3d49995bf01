#pragma once
// ScriptedPrompt: answers every message box and dialog of a test from a script, so no test ever
// blocks in a modal loop and every message text is checked as data.
//  - expect(...): ordered expectations; each box must match the next one (text as substring or exact,
//    optionally caption and buttons) and gets its answer.
//  - expectDialog(kind, fill): an ordered dialog step; fill edits the request and returns OK/Cancel.
//  - onDialog(kind, fill) / always(text, answer): standing answers, used any number of times when the
//    box or dialog is not the next scripted step.
//  - Anything else is unexpected: the test fails (ADD_FAILURE) and the prompt gets the safe answer
//    (OK for an OK box, else No/Cancel; Cancel for a dialog).
// Every prompt is logged. allConsumed() tells whether the whole script was used (checked at tear-down).
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/prompt.h"

namespace plat::testing {

class ScriptedPrompt : public Prompt {
public:
    using DialogFill = std::function<bool(DialogRequest&)>;

    struct Expectation {
        QString text;
        bool exact = false;
        std::optional<QString> caption;  // compared with the effective caption
        std::optional<int> buttons;
        int answer = 0;
    };

    struct Entry {
        bool dialog = false;
        QString text;      // message text
        QString caption;   // effective caption
        int buttons = 0;
        MessageIcon icon = MessageIcon::None;  // effective icon
        int kind = 0;      // dialog kind
        int answer = 0;    // message answer, or 1/0 for a dialog's OK/Cancel
        bool expected = true;
    };

    // Next box: text contains textPart; answered with answer.
    ScriptedPrompt& expect(const QString& textPart, int answer);
    // Next box: text equals text exactly.
    ScriptedPrompt& expectExact(const QString& text, int answer);
    ScriptedPrompt& expect(const Expectation& expectation);
    // Next dialog of this kind; fill edits the request and returns OK (true) or Cancel.
    ScriptedPrompt& expectDialog(int kind, DialogFill fill);
    template <class Request>
    ScriptedPrompt& expectDialog(int kind, std::function<bool(Request&)> fill) {
        return expectDialog(kind, DialogFill([fill](DialogRequest& r) { return fill(static_cast<Request&>(r)); }));
    }
    // Standing answers.
    void onDialog(int kind, DialogFill fill);
    template <class Request>
    void onDialog(int kind, std::function<bool(Request&)> fill) {
        onDialog(kind, DialogFill([fill](DialogRequest& r) { return fill(static_cast<Request&>(r)); }));
    }
    void always(const QString& textPart, int answer);

    // When false, unexpected prompts are logged and answered safely without failing the test.
    void setStrict(bool strict) { strict_ = strict; }

    int message(const MessageRequest& request) override;
    bool run(DialogRequest& request) override;

    bool allConsumed() const { return script_.empty(); }
    // The steps not yet used, one per line (for failure messages).
    QString pending() const;
    const std::vector<Entry>& log() const { return log_; }
    // Texts of the message boxes shown, in order.
    QStringList texts() const;
    int unexpectedCount() const;
    void clear();

private:
    struct Step {
        bool dialog = false;
        Expectation message;
        int kind = 0;
        DialogFill fill;
    };
    static bool matches(const Expectation& e, const MessageRequest& request);
    static QString describe(const Step& step);

    std::deque<Step> script_;
    std::map<int, DialogFill> dialogs_;
    std::vector<std::pair<QString, int>> standing_;
    std::vector<Entry> log_;
    bool strict_ = true;
};

}  // namespace plat::testing
