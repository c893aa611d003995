// Plays one script action: writes it to the journal, then turns it into what
// a person's hands would do (input events, in order) or into the host's own
// work (a snapshot, a pause, the session's end).
#pragma once

#include <string>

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

void play_action(const ScriptAction& action, ActionSink& sink);

}  // namespace host
