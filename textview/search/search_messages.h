#pragma once
// The texts the search across the tree shows: its message boxes and the blinking banner in the main
// window's title while the walk with link items runs.
#include <QString>
#include <cstdint>
#include <string_view>

namespace pleko::search {

// "項目タイトル名検索" in title mode, "項目内容検索" in body mode.
QString searchCaption(bool titleMode);
// " %s  \n\n は見つかりませんでした !" with the pattern (code page 932) in place of %s.
QString notFoundMessage(std::string_view pattern);
// "中止しました !"
QString abortedMessage();
// "正規表現が正しくありません : %s" with the engine's reason (UTF-8).
QString invalidRegexMessage(std::string_view reason);
// A pattern that backtracks past its limit: the search stops there, never "not found".
QString tooComplexMessage();
// A hit in the document buffer that belongs to no item.
QString nodeFindErrorMessage();

// The banner of the walk: the dotted text first, then the starred one, switching every 500 ms.
class SearchBanner {
public:
    static constexpr int64_t PERIOD_MS = 500;

    SearchBanner(bool titleMode, int64_t startMs) : titleMode_(titleMode), lastSwitchMs_(startMs) {}
    // The text to show now when the banner switches at nowMs, else an empty text.
    QString tick(int64_t nowMs);
    static QString starredText(bool titleMode);
    static QString dottedText(bool titleMode);

private:
    bool titleMode_;
    int phase_ = 1;
    int64_t lastSwitchMs_;
};

}  // namespace pleko::search
