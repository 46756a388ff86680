// The event queue: scripted events wait in time order and SDL_PollEvent hands them over once the clock has
// reached them, through SDL's event filter as SDL would; what the game pushes itself comes first.
#include <algorithm>
#include <deque>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

struct TimedEvent {
    Uint32 at;
    SDL_Event event;
    bool queuedByGame = false;  // SDL_PushEvent: past SDL's event filter
};

std::deque<TimedEvent>& Queue() {
    static std::deque<TimedEvent> events;
    return events;
}

bool NextIsDue() { return !Queue().empty() && testsupport::standins::HasCome(Queue().front().at); }

SDL_Event KeyEvent(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, int x, int y, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

}  // namespace

namespace testsupport::standins {
void ResetEvents() { Queue().clear(); }
}  // namespace testsupport::standins

extern "C" {

int __wrap_SDL_PollEvent(SDL_Event* event) {
    namespace standins = testsupport::standins;
    auto& events = Queue();
    for (;;) {
        if (!NextIsDue()) {
            // A loop that only polls never pauses: what the test scheduled must come all the same.
            if (standins::NoteReadWithoutPause()) {
                standins::CheckDeadline();
                standins::RunDueActions();
            }
            return 0;
        }
        const SDL_Event next = events.front().event;
        const bool filtered = !events.front().queuedByGame;
        events.pop_front();
        // As SDL does when it queues an event; what the filter pushes instead comes next.
        const SDL_EventFilter filter = SDL_GetEventFilter();
        if (filtered && filter && !filter(&next)) continue;
        if (event) *event = next;
        return 1;
    }
}

// What the game queues itself is due at once, before anything scripted.
int __wrap_SDL_PushEvent(SDL_Event* event) {
    Queue().push_front({testsupport::standins::Now(), *event, true});
    return 0;
}

// Only what the game asks: take (or peek at) due events of the mask's types, leaving the others queued. Due
// is judged as everywhere else, across the clock's wrap.
int __wrap_SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 mask) {
    if (action == SDL_ADDEVENT) return -1;
    auto& queue = Queue();
    int found = 0;
    for (auto it = queue.begin();
         it != queue.end() && testsupport::standins::HasCome(it->at) && found < count;) {
        if (!(SDL_EVENTMASK(it->event.type) & mask)) {
            ++it;
            continue;
        }
        if (events) events[found] = it->event;
        ++found;
        it = action == SDL_GETEVENT ? queue.erase(it) : it + 1;
    }
    return found;
}

void __wrap_SDL_PumpEvents() {}

}  // extern "C"

namespace testsupport {

void PushEvent(const SDL_Event& event, Uint32 at) {
    auto& events = Queue();
    const TimedEvent timed{standins::When(at), event};
    auto position = std::upper_bound(
        events.begin(), events.end(), timed,
        [](const TimedEvent& a, const TimedEvent& b) { return standins::ComesBefore(a.at, b.at); });
    events.insert(position, timed);
}

void KeyDown(SDLKey key, Uint32 at) { PushEvent(KeyEvent(SDL_KEYDOWN, key), at); }
void KeyUp(SDLKey key, Uint32 at) { PushEvent(KeyEvent(SDL_KEYUP, key), at); }
void KeyPress(SDLKey key, Uint32 at) {
    KeyDown(key, at);
    KeyUp(key, at);
}

void MouseMotion(int x, int y, Uint32 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    PushEvent(event, at);
}

void MouseDown(int x, int y, Uint32 at, Uint8 button) {
    PushEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, x, y, button), at);
}
void MouseUp(int x, int y, Uint32 at, Uint8 button) {
    PushEvent(ButtonEvent(SDL_MOUSEBUTTONUP, x, y, button), at);
}
void MouseClick(int x, int y, Uint32 at) {
    MouseDown(x, y, at);
    MouseUp(x, y, at);
}

void QuitRequest(Uint32 at) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.type = SDL_QUIT;
    PushEvent(event, at);
}

int PendingEvents() { return static_cast<int>(Queue().size()); }

}  // namespace testsupport
