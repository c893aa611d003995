// Plays one script action: writes it to the journal, then turns it into what
// a person's hands would do (input events, in order) or into the host's own
// work (a snapshot, a pause, the session's end).
#pragma once

#include <string>
#include <vector>

#include "platform/host/script.h"
#include "platform/user/input.h"

namespace host {

// Where an action goes; the host sends it to USER and the display, tests
// record it.
class ActionSink {
public:
    virtual ~ActionSink() = default;
    virtual void inject(const user::InputEvent& event) = 0;
    virtual bool snapshot(const std::string& file, std::string& error) = 0;
    virtual void sleep(int ms) = 0;
    virtual void end_session() = 0;
};

// Moves between the two points of a drag, the last one on the end point.
constexpr int kDragSteps = 4;

// Plays an action. True when it goes on at the program's next wait: a
// double click's second press comes once the program has taken the first
// (opened a menu, say), as a hand's does; play_rest() delivers it.
bool play_action(const ScriptAction& action, ActionSink& sink);
void play_rest(const ScriptAction& action, ActionSink& sink);

// Where a session's actions come from: the script, or the player of --run.
class ActionSource {
public:
    virtual ~ActionSource() = default;
    // Called each time the program waits for input: plays the next action
    // into `sink` and returns true, or returns false when there is none.
    virtual bool play_next(ActionSink& sink) = 0;
    // A modal dialog with this caption (UTF-8) is about to be shown.
    virtual void dialog_opening(const std::string& caption) { (void)caption; }
};

// The script's actions, one per wait, in order (a double click takes two).
class ScriptSource final : public ActionSource {
public:
    explicit ScriptSource(std::vector<ScriptAction> actions) : m_actions(std::move(actions)) {}
    bool play_next(ActionSink& sink) override;

private:
    std::vector<ScriptAction> m_actions;
    size_t m_next = 0;
    const ScriptAction* m_rest = nullptr;  // an action still to finish, in m_actions
};

}  // namespace host
