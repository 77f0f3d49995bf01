// The numbered strings of the program.
#include "resources/string_table.h"

#include <cstring>

#include "resources/command_ids.h"

namespace pleko::res {

namespace {

using namespace pleko::cmd;

// Looked up by a linear scan, so the order of rows does not matter; if an id appeared twice, the
// first row would win. Command rows hold the status prompt, a newline, then the tool tip; the rows
// with STR_ ids and HIGHLIGHT_HITS have no newline.
constexpr StringEntry ROWS[] = {
    {STR_APP_TITLE, "Pleko"},
    {STR_STATUS_POSITION, "%6d行%6d桁"},
    {STR_STATUS_LINES, "%6d 行"},
    {STR_IDLE, "レディ"},
    {HIGHLIGHT_HITS, " %02X"},
    {FILE_NEW, "新規に文書を作成します\n新規作成"},
    {FILE_OPEN, "既存の文書を開きます\n開く"},
    {FILE_CLOSE, "作業中の文書を閉じます\n閉じる"},
    {FILE_SAVE, "作業中の文書を上書きして保存します\n上書き保存"},
    {FILE_SAVE_AS, "作業中の文書を新しい名前で保存します\n名前を付けて保存"},
    {FILE_PRINT, "作業中の項目を印刷します\n印刷"},
    {FILE_PRINT_PREVIEW, "印刷イメージを表示します\n印刷プレビュー"},
    {FILE_PRINT_SETUP, "プリンタと印刷オプションを変更します\n印刷設定"},
    {APP_EXIT, "アプリケーションを終了し、文書を保存するかどうかを尋ねます\n終了"},
    {CUT, "選択範囲を切り取ってクリップボードに移動します\n切り取り"},
    {COPY, "選択範囲をコピーしてクリップボードに保存します\nコピー"},
    {PASTE, "クリップボードの内容を貼り付けます\n貼り付け"},
    {UNDO, "直前に行った動作を元に戻します\n元に戻す"},
    {REDO, "取り消した操作をやり直します\nやり直し"},
    {DELETE_SELECTION, "選択範囲を削除します\n削除"},
    {SELECT_ALL, "項目内容をすべて選択します\nすべて選択"},
    {INDENT, "選択した行をインデントします\nインデント"},
    {UNINDENT, "選択した行を逆インデントします\n逆インデント"},
    {TREE_ADD, "項目を追加します\n追加"},
    {TREE_ADD_CHILD, "子項目を作成します\n子を作成"},
    {TREE_INSERT, "項目を挿入します\n挿入"},
    {LINK_COPY, "項目をリンクコピーします\nリンクコピー"},
    {LINK_PASTE, "リンクを貼り付けます\nリンクペースト"},
    {APP_ABOUT, "プログラム情報、バージョン、著作権を表示します\nバージョン情報"},
    {HELP, "ヘルプを表示します\nヘルプ"},
    {FIND, "文字列を検索します\n検索"},
    {REPLACE, "文字列を置換します\n置換"},
    {FIND_UP, "上方向に検索します\n上検索"},
    {FIND_DOWN, "下方向に検索します\n下検索"},
    {TOGGLE_BOOKMARK, "ブックマークを設定、解除します\nブックマーク設定,解除"},
    {NEXT_BOOKMARK, "次のブックマークへ移動します\n次のブックマーク"},
    {PREVIOUS_BOOKMARK, "前のブックマークへ移動します\n前のブックマーク"},
};

}  // namespace

// The span covers the whole static array, so it stays valid for the whole run.
std::span<const StringEntry> stringTable() { return ROWS; }

const char* stringFor(int id) {
    // One pass over all rows per call; the table is small enough that no index is kept.
    for (const StringEntry& e : ROWS)
        if (e.id == id) return e.text;
    // An unknown id gives an empty literal rather than null, so callers such as toolTipFor can
    // pass the result straight on.
    return "";
}

const char* toolTipFor(int id) {
    const char* text = stringFor(id);
    // A row without a newline (STR_IDLE, for example), or an unknown id whose text is "", makes
    // strchr return null.
    const char* newline = std::strchr(text, '\n');
    // The tool tip is everything after the first newline and points into the table's own literal,
    // so it needs no freeing.
    return newline ? newline + 1 : "";
}

}  // namespace pleko::res
