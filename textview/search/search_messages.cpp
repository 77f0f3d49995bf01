/*
 * Builds the fixed texts of the tree search: the caption, the message-box texts and the two banner
 * forms. SearchBanner::tick alternates between the two forms on a timer. A pattern comes in as
 * code page 932 and is converted; the engine's reason is taken as UTF-8.
 */
#include "textview/search/search_messages.h"

#include "platform/core/cp932.h"

namespace pleko::search {

QString searchCaption(bool titleMode) {
    return titleMode ? QStringLiteral("項目タイトル名検索") : QStringLiteral("項目内容検索");
}

QString notFoundMessage(std::string_view pattern) {
    return QStringLiteral(" %1  \n\n は見つかりませんでした !").arg(plat::toQString(pattern));
}

QString abortedMessage() { return QStringLiteral("中止しました !"); }

QString invalidRegexMessage(std::string_view reason) {
    return QStringLiteral("正規表現が正しくありません : %1")
        .arg(QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
}

QString tooComplexMessage() { return QStringLiteral("検索パターンが複雑すぎます"); }

QString nodeFindErrorMessage() { return QStringLiteral("node find error (TreeSrchUpDw)"); }

QString SearchBanner::starredText(bool titleMode) {
    return titleMode ? QStringLiteral("★★★★★★ 項目タイトル検索中（リンクを含む）中止はシフトキー ★★★★★★★★★★★★★★★★★")
                     : QStringLiteral("★★★★★★ 項目内容検索中（リンクを含む）中止はシフトキー ★★★★★★★★★★★★★★★★★★★");
}

QString SearchBanner::dottedText(bool titleMode) {
    return titleMode ? QStringLiteral("‥‥‥‥‥‥ 項目タイトル検索中（リンクを含む）中止はシフトキー ‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥")
                     : QStringLiteral("‥‥‥‥‥‥ 項目内容検索中（リンクを含む）中止はシフトキー ‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥");
}

QString SearchBanner::tick(int64_t nowMs) {
    // Nothing switches until more than PERIOD_MS has passed since the last switch; with a start at
    // 1000, the first switch is at 1501.
    if (nowMs - lastSwitchMs_ <= PERIOD_MS) return {};
    lastSwitchMs_ = nowMs;
    // phase_ starts at 1, so the first switch flips it to -1 and shows the dotted text.
    phase_ = -phase_;
    return phase_ > 0 ? starredText(titleMode_) : dottedText(titleMode_);
}

}  // namespace pleko::search
