#pragma once
// Tree-control handles, data words, states, notifications' vocabulary.
#include <cstdint>
#include <functional>

namespace plat {

// Opaque handle of a tree item. A handle value is never given out twice by one control, so a stale
// handle reads as "no such item" rather than as another item. Null converts to false.
struct TreeItem {
    uint64_t value = 0;
    constexpr explicit operator bool() const noexcept { return value != 0; }
    friend constexpr bool operator==(TreeItem, TreeItem) = default;
    friend constexpr auto operator<=>(TreeItem, TreeItem) = default;
};

inline constexpr TreeItem TREE_NULL{0};
// Sentinels for insertItem: parent = TREE_ROOT inserts at the top level; insertAfter = TREE_FIRST,
// TREE_LAST or TREE_SORT (by decoded text, ignoring case, after equal texts).
inline constexpr TreeItem TREE_ROOT{~uint64_t{0}};
inline constexpr TreeItem TREE_FIRST{~uint64_t{0} - 1};
inline constexpr TreeItem TREE_LAST{~uint64_t{0} - 2};
inline constexpr TreeItem TREE_SORT{~uint64_t{0} - 3};

// The data word of an item: tree flags and a full item number, two fields.
struct TreeItemData {
    uint32_t flags = 0;
    int32_t number = 0;
    friend constexpr bool operator==(TreeItemData, TreeItemData) = default;
};

// Item state bits (the values of the platform's tree control).
enum TreeState : uint32_t {
    TIS_FOCUSED = 0x0001,
    TIS_SELECTED = 0x0002,
    TIS_DROPHILITED = 0x0008,
    TIS_BOLD = 0x0010,
    TIS_EXPANDED = 0x0020,
};

// Why a selection or an expansion changed.
enum class TreeCause { Code, Mouse, Keyboard };

// Expand actions (values as the platform's).
enum class TreeAction { Collapse = 1, Expand = 2, Toggle = 3 };

// Hit-test flags (values as the platform's).
enum TreeHit : uint32_t {
    THT_NOWHERE = 0x0001,
    THT_ONITEMICON = 0x0002,
    THT_ONITEMLABEL = 0x0004,
    THT_ONITEM = 0x0046,
    THT_ONITEMINDENT = 0x0008,
    THT_ONITEMBUTTON = 0x0010,
    THT_ONITEMRIGHT = 0x0020,
    THT_ABOVE = 0x0100,
    THT_BELOW = 0x0200,
    THT_TORIGHT = 0x0400,
    THT_TOLEFT = 0x0800,
};

struct TreeHitResult {
    TreeItem item;
    uint32_t flags = THT_NOWHERE;
};

// Colours of one item as COLORREF values 0x00BBGGRR.
struct TreeColors {
    uint32_t text = 0;
    uint32_t background = 0xFFFFFF;
};

}  // namespace plat

template <>
struct std::hash<plat::TreeItem> {
    size_t operator()(plat::TreeItem item) const noexcept { return std::hash<uint64_t>{}(item.value); }
};
