#pragma once
// The program's strings: the numbered string table (status-bar panes, command prompts and tool tips)
// and the named texts of messages and dialogs. UTF-8, exactly as shown; callers convert once where the
// text meets Qt (or to code page 932 with plat::sj).
#include <span>

namespace pleko::res {

struct StringEntry {
    int id;
    const char* text;
};

// String ids that are not command ids.
constexpr int STR_APP_TITLE = 128;
constexpr int STR_STATUS_POSITION = 129;  // caret line and column
constexpr int STR_STATUS_LINES = 130;     // line count
constexpr int STR_IDLE = 57345;

// The numbered strings. A command's string is "status prompt\ntool tip".
std::span<const StringEntry> stringTable();
// The text of id; "" when there is none.
const char* stringFor(int id);
// A command's tool tip: the part after the newline of its string; "" when none.
const char* toolTipFor(int id);

}  // namespace pleko::res

namespace pleko::str {

// Sample texts that size the status-bar panes.
inline constexpr char PANE_CODE_SAMPLE[] = "_1234567890";
inline constexpr char PANE_LINES_SAMPLE[] = "入力モード　";
inline constexpr char PANE_POSITION_SAMPLE[] = "      0行      0桁";

// Text pane.
inline constexpr char PARAMETER_ERROR_EDIT[] = "parameter error ! (EditCommand_Prgls)";
inline constexpr char PARAMETER_ERROR_PROGRESS[] = "parameter error ! (DlgPrgls::OnTimer)";
inline constexpr char FILE_OPEN_ERROR[] = "File Open error";
inline constexpr char FOLD_DATA_ERROR[] = "fold data error (OnLButtonDown)";
inline constexpr char PROGRESS_GROUP[] = "データ処理中";
inline constexpr char SEARCH_CAPTION_TEXT[] = "項目内容 検索,置換";

// Font choice of the text pane.
inline constexpr char FONT_DIALOG_CAPTION[] = "項目内容 書体選択";
inline constexpr char FONT_DIALOG_TITLE[] = "書体選択";
inline constexpr char FONT_SAMPLE[] = "Aaあぁアァ亜宇";
inline constexpr char FONT_CHANGED_CAPTION[] = "項目内容 書体変更";
inline constexpr char FONT_CHANGED_FORMAT[] = "フォント名：%1\n\nサイズ：%2pt";

// Wrap-column / tab dialog (139).
inline constexpr char TAB_MARKS_CHECK[] = "タブ表示ON";

// Buffers.
inline constexpr char BUFFER_ALLOCATION_FAILED[] = "バッファの確保に失敗しました。";

}  // namespace pleko::str
