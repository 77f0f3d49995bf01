#pragma once
// What a pane answers about a command for the menus, the toolbar and the context menus: whether the command
// is the pane's, whether it can run now and whether its entry shows a check mark.
namespace pleko {

struct CommandState {
    bool handled = false;  // the pane carries the command out (itself or through its host)
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The state of a command the pane carries out.
constexpr CommandState handledCommand(bool enabled, bool checked = false) { return {true, enabled, checked}; }

}  // namespace pleko
