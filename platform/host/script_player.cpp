// Script actions as input events: a key press is its modifiers down, the key
// down, the key up and the modifiers up in reverse; a click moves the mouse
// to the point first, as a hand does.
#include "platform/host/script_player.h"

#include <cstdio>

#include "platform/api/user.h"
#include "platform/host/journal.h"

namespace host {
namespace {

using user::InputEvent;
using Kind = ScriptAction::Kind;

// Plays parsed actions through an ActionSink, which receives the input events, snapshots, pauses
// and the session's end. ScriptSource::play_next hands out one action per call and play_action
// journals it, then dispatches on its kind. A double click is split over two calls: play_action
// delivers the first click and returns true, ScriptSource remembers the action in m_rest, and the
// next call finishes it through play_rest before moving on.
void key_event(ActionSink& sink, InputEvent::Kind kind, WORD vk) {
    InputEvent event;
    event.kind = kind;
    event.virtual_key = vk;
    sink.inject(event);
}

void press_key(ActionSink& sink, const ScriptKey& key) {
    const struct {
        bool on;
        WORD vk;
    } modifiers[] = {{key.shift, VK_SHIFT}, {key.ctrl, VK_CONTROL}, {key.alt, VK_MENU}};
    for (const auto& m : modifiers) {
        if (m.on) key_event(sink, InputEvent::Kind::KeyDown, m.vk);
    }
    key_event(sink, InputEvent::Kind::KeyDown, key.virtual_key);
    key_event(sink, InputEvent::Kind::KeyUp, key.virtual_key);
    // Starts at 2, the last index of the three modifiers. For alt+F4 the events are Alt down, F4
    // down, F4 up, Alt up.
    for (int i = 2; i >= 0; --i) {
        if (modifiers[i].on) key_event(sink, InputEvent::Kind::KeyUp, modifiers[i].vk);
    }
}

void mouse_event(ActionSink& sink, InputEvent::Kind kind, InputEvent::Button button, int x, int y) {
    InputEvent event;
    event.kind = kind;
    event.button = button;
    // Coordinates from the parser lie in 0..32767, so narrowing to 16 bits loses nothing.
    event.x = static_cast<int16_t>(x);
    event.y = static_cast<int16_t>(y);
    sink.inject(event);
}

void click(ActionSink& sink, InputEvent::Button button, int x, int y) {
    mouse_event(sink, InputEvent::Kind::MouseMove, button, x, y);
    mouse_event(sink, InputEvent::Kind::ButtonDown, button, x, y);
    mouse_event(sink, InputEvent::Kind::ButtonUp, button, x, y);
}

// The second press of a double click, inside the double-click time, as the
// X11 display reports it.
void second_press(ActionSink& sink, int x, int y) {
    const auto left = InputEvent::Button::Left;
    mouse_event(sink, InputEvent::Kind::DoubleClick, left, x, y);
    mouse_event(sink, InputEvent::Kind::ButtonUp, left, x, y);
}

void drag(ActionSink& sink, const ScriptAction& a) {
    const auto left = InputEvent::Button::Left;
    mouse_event(sink, InputEvent::Kind::MouseMove, left, a.x1, a.y1);
    mouse_event(sink, InputEvent::Kind::ButtonDown, left, a.x1, a.y1);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing keeps the rounding small and makes the last step land on the
        // end point: from x = 10 to 20 the moves go to 12, 15, 17 and 20.
        mouse_event(sink, InputEvent::Kind::MouseMove, left,
                    a.x1 + (a.x2 - a.x1) * step / kDragSteps, a.y1 + (a.y2 - a.y1) * step / kDragSteps);
    }
    mouse_event(sink, InputEvent::Kind::ButtonUp, left, a.x2, a.y2);
}

void snapshot(ActionSink& sink, const ScriptAction& a) {
    std::string error;
    if (sink.snapshot(a.file, error)) return;
    // A failed snapshot does not stop the run; the journal and the console say why.
    JournalEvent("snapshot-failed").field("line", a.line).utf8("file", a.file).utf8("error", error).emit();
    std::fprintf(stderr, "vistrum: snapshot failed: %s\n", error.c_str());
}

}  // namespace

bool play_action(const ScriptAction& a, ActionSink& sink) {
    // Written before the action runs, so its entry precedes whatever the action causes, and is
    // there even when the action ends the program.
    JournalEvent("action").field("line", a.line).utf8("text", a.text).emit();
    const auto left = InputEvent::Button::Left;
    switch (a.kind) {
        case Kind::Key: press_key(sink, a.key); break;
        case Kind::Click: click(sink, left, a.x1, a.y1); break;
        case Kind::RightClick: click(sink, InputEvent::Button::Right, a.x1, a.y1); break;
        // Only the first press and release go out here; returning true asks the caller to call
        // play_rest at the next wait.
        case Kind::DoubleClick: click(sink, left, a.x1, a.y1); return true;
        case Kind::Move: mouse_event(sink, InputEvent::Kind::MouseMove, left, a.x1, a.y1); break;
        case Kind::Drag: drag(sink, a); break;
        case Kind::Type:
            // The whole text goes out within one call, so the program gets no wait between two
            // characters.
            for (const ScriptKey& key : a.keys) press_key(sink, key);
            break;
        case Kind::Snapshot: snapshot(sink, a); break;
        case Kind::Sleep: sink.sleep(a.ms); break;
        case Kind::EndSession: sink.end_session(); break;
    }
    return false;
}

// Does nothing for other kinds, and writes no second journal entry.
void play_rest(const ScriptAction& a, ActionSink& sink) {
    if (a.kind == Kind::DoubleClick) second_press(sink, a.x1, a.y1);
}

bool ScriptSource::play_next(ActionSink& sink) {
    // The unfinished action goes first; otherwise the next action's events would come between the
    // two presses of a double click.
    if (m_rest != nullptr) {
        play_rest(*m_rest, sink);
        m_rest = nullptr;
        return true;
    }
    if (m_next >= m_actions.size()) return false;
    const ScriptAction& action = m_actions[m_next++];
    // The pointer stays valid because play_next never changes m_actions, only the index into it.
    if (play_action(action, sink)) m_rest = &action;
    return true;
}

}  // namespace host
