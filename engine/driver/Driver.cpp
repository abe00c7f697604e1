/*
 * Drives the running program from text: a line holds one command, and its answer is one line of
 * JSON. Execute splits the line, finds the command in a table and calls its method with an
 * Arguments object that hands out the words in order; a DriverError thrown on the way becomes an
 * answer with "ok" false. Input commands feed the backend and then run frames, so their answer
 * comes after the program has had a chance to react. Looking commands find objects by path or by a
 * number that _ids and _objects keep steady between commands, while _pressing and _pressPoint
 * carry a press over to its release.
 */
#include "engine/driver/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "engine/backend/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/driver/ScenePattern.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Answers keep their members in the order written ("ok" first).
using json = nlohmann::ordered_json;

namespace {

// A command that cannot be carried out; becomes the error answer.
struct DriverError {
    std::string message;
    // Members to add to the error answer, such as the list of objects that matched.
    json extra = json::object();
};

// Driver input and object names may hold any bytes; answers are always valid JSON (UTF-8), with
// U+FFFD in place of bytes that are not UTF-8.
std::string Dump(const json& answer) {
    // An indent of -1 keeps the answer on one line, as one answer per line requires. The default
    // error handler would throw on bytes that are not UTF-8.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Being noreturn, it can end a function such as Execute that must otherwise return a value.
[[noreturn]] void Fail(std::string message) {
    throw DriverError{std::move(message)};
}

std::string Quoted(std::string_view word) {
    std::string out;
    out.reserve(word.size() + 2);
    out += '\'';
    out += word;
    out += '\'';
    return out;
}

double Milliseconds(double seconds) {
    // The result is still in seconds, rounded to a thousandth: 1.23456 becomes 1.235. Adding 0.0
    // turns a negative zero into a plain one, so "-0.0" does not appear in an answer.
    return std::round(seconds * 1000.0) / 1000.0 + 0.0;
}

// Screen points to a thousandth of a pixel, world points to a millionth of a unit: enough to read,
// and free of float noise.
double Rounded(float v, double step) {
    // With a step of 0.001, 12.34567 becomes 12346 steps and so 12.346.
    return std::round(static_cast<double>(v) / step) * step + 0.0;
}
json ScreenArray(const Vector2& v) {
    return json::array({Rounded(v.x, 1e-3), Rounded(v.y, 1e-3)});
}
json WorldArray(const Vector3& v) {
    return json::array({Rounded(v.x, 1e-6), Rounded(v.y, 1e-6), Rounded(v.z, 1e-6)});
}

// Splits a line into words; double quotes group (with \" and \\ inside them).
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Reached after trailing spaces, which must not add an empty word.
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
            const char c = line[i++];
            if (c == '"') {
                // A quote switches grouping without ending the word: a"b c"d is the single word ab
                // cd, and "" is an empty word.
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                // Inside quotes a backslash takes the next character as it is, whichever it is.
                // Outside quotes it is an ordinary character.
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) Fail("unterminated quote");
        words.push_back(std::move(word));
    }
    return words;
}

// Case does not matter, and "return" and "enter" give the same key. An unknown name gives no
// value, which Key reports as an error.
std::optional<KeyCode> KeyByName(std::string_view name) {
    struct Entry {
        const char* name;
        KeyCode key;
    };
    static const Entry keys[] = {
        {"escape", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"keypadenter", KeyCode::KeypadEnter},
        {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},
        {"tab", KeyCode::Tab},
        {"space", KeyCode::Space},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"f11", KeyCode::F11},
    };
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const Entry& e : keys) {
        if (lower == e.name) return e.key;
    }
    return std::nullopt;
}

// Where an object is and how big, as `pos` reports it and `tap` uses it.
struct Placement {
    const char* from = "transform";
    Vector3 worldCenter{0.0f};
    Vector3 worldSize{0.0f};
    Vector2 screenCenter{0.0f};
    Vector2 screenSize{0.0f};
};

// Takes the box from a collider if there is one, else from a widget, else from the transform's
// position alone, which gives a size of zero. The `from` member tells the caller which source was
// used.
Placement PlacementOf(const SceneObject& object) {
    Placement p;
    Vector3 lo = object.GetTransform().Position();
    Vector3 hi = lo;
    const BoxCollider* collider = nullptr;
    for (BoxCollider* c : object.GetComponents<BoxCollider>()) {
        // An enabled collider beats a disabled one, and otherwise the first stays: with A disabled
        // and B and C enabled, the result is B.
        if (!collider || (c->Enabled() && !collider->Enabled())) collider = c;
    }
    if (collider) {
        const BoxCollider::Bounds b = collider->WorldBounds();
        lo = b.min;
        hi = b.max;
        p.from = "collider";
    } else if (const UIWidget* widget = object.GetComponent<UIWidget>()) {
        const auto corners = widget->WorldCorners();
        // The corners need not be in any order, so the box grows over them axis by axis.
        lo = hi = corners[0];
        for (const Vector3& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        p.from = "widget";
    }
    p.worldCenter = (lo + hi) * 0.5f;
    p.worldSize = hi - lo;
    const Vector2 a = UICamera::WorldToScreenForLayer(lo, object.Layer());
    const Vector2 b = UICamera::WorldToScreenForLayer(hi, object.Layer());
    p.screenCenter = UICamera::WorldToScreenForLayer(p.worldCenter, object.Layer());
    // A screen axis may run against the world axis, which would make the difference negative.
    p.screenSize = glm::abs(b - a);
    return p;
}

json ComponentNames(const SceneObject& object) {
    json names = json::array();
    for (const auto& c : object.Components()) {
        // Every object has exactly one transform: listing it says nothing.
        if (dynamic_cast<const Transform*>(c.get()) || c->IsDestroyRequested()) continue;
        names.push_back(c->TypeName());
    }
    return names;
}

}  // namespace

// The words of a command after its name, taken one by one.
class Driver::Arguments {
  public:
    // The usage text doubles as the error message when a word is missing or left over.
    Arguments(std::vector<std::string> words, std::string usage)
        : _words(std::move(words)), _usage(std::move(usage)) {}

    bool Empty() const { return _next >= _words.size(); }
    std::size_t Left() const { return _words.size() - _next; }
    // Looks at the next word without taking it, and fails with the usage text when there is none.
    const std::string& Peek() const {
        if (Empty()) Fail(_usage);
        return _words[_next];
    }
    // Returns a copy, so the word stays valid however long the caller keeps it.
    std::string Word() {
        const std::string& w = Peek();
        ++_next;
        return w;
    }
    double Number() {
        const std::string w = Word();
        double value = 0.0;
        const char* end = w.data() + w.size();
        const auto [ptr, ec] = std::from_chars(w.data(), end, value);
        // The whole word must be used up, so "12abc" is refused. from_chars also accepts "inf" and
        // "nan", which the isfinite test turns away.
        if (ec != std::errc() || ptr != end || !std::isfinite(value)) Fail("bad number " + Quoted(w));
        return value;
    }
    double Seconds() {
        // Copied before Number moves past it, so that the messages below can quote the word as
        // typed.
        const std::string w = Peek();
        const double s = Number();
        if (s < 0.0) Fail("bad number " + Quoted(w) + ": seconds cannot be negative");
        if (s > Driver::MaximumSeconds) {
            Fail("bad number " + Quoted(w) + ": at most " + std::to_string(Driver::MaximumSeconds) +
                 " seconds");
        }
        return s;
    }
    // A screen coordinate in logical pixels.
    float Coordinate() {
        // Kept for the message, as in Seconds.
        const std::string w = Peek();
        const double v = Number();
        if (std::abs(v) > Driver::MaximumCoordinate) {
            Fail("bad number " + Quoted(w) + ": points lie within " +
                 std::to_string(Driver::MaximumCoordinate) + " pixels of the origin");
        }
        return static_cast<float>(v);
    }
    // Both bounds are allowed values. A fraction such as "1.5" is refused, because reading stops
    // at the point.
    long Integer(long min, long max) {
        const std::string w = Word();
        long value = 0;
        const char* end = w.data() + w.size();
        const auto [ptr, ec] = std::from_chars(w.data(), end, value);
        if (ec != std::errc() || ptr != end) Fail("bad number " + Quoted(w));
        if (value < min) Fail("bad number " + Quoted(w) + ": at least " + std::to_string(min));
        if (value > max) Fail("bad number " + Quoted(w) + ": at most " + std::to_string(max));
        return value;
    }
    bool NextIsTarget() const { return !Empty() && (Peek().starts_with('@') || Peek().starts_with('#')); }
    // Refuses left-over words. Commands call it before they act, so a line with too many words
    // changes nothing.
    void End() const {
        if (!Empty()) Fail(_usage);
    }
    const std::string& Usage() const { return _usage; }

  private:
    std::vector<std::string> _words;
    std::size_t _next = 0;
    std::string _usage;
};

// One row of the table in Execute: the word to type, the method to call and the text shown on
// wrong use.
struct Driver::Command {
    const char* name;
    Handler handler;
    const char* usage;
};

Driver::Driver(Backend& backend, TraceRecorder* recorder, float frameDelta)
    : _backend(backend), _recorder(recorder), _frameDelta(frameDelta > 0.0f ? frameDelta : 1.0f / 60.0f) {}

Driver::~Driver() = default;

std::string Driver::Execute(std::string_view line) {
    static const Command commands[] = {
        {"wait", &Driver::Wait, "usage: wait SECONDS"},
        {"frames", &Driver::FramesCommand, "usage: frames N"},
        {"tap", &Driver::Tap, "usage: tap X Y | tap @PATH"},
        {"press", &Driver::Press, "usage: press X Y | press @PATH"},
        {"release", &Driver::Release, "usage: release"},
        {"hold", &Driver::Hold, "usage: hold X Y SECONDS | hold @PATH SECONDS"},
        {"drag", &Driver::Drag, "usage: drag X1 Y1 X2 Y2 SECONDS | drag @FROM @TO SECONDS"},
        {"touch", &Driver::TouchCommand, "usage: touch down|move|up|cancel ID X Y"},
        {"mouse", &Driver::MouseCommand, "usage: mouse down|move|up X Y"},
        {"key", &Driver::Key,
         "usage: key NAME (escape, return, backspace, delete, tab, space, left, right, up, "
         "down, home, end, f11)"},
        {"focus", &Driver::FocusCommand, "usage: focus lost|gained"},
        {"find", &Driver::Find, "usage: find PATTERN"},
        {"get", &Driver::Get, "usage: get @PATH COMPONENT.FIELD"},
        {"pos", &Driver::Pos, "usage: pos @PATH"},
        {"screenshot", &Driver::Screenshot, "usage: screenshot FILE.png"},
        {"trace", &Driver::TraceCommand, "usage: trace"},
        {"quit", &Driver::Quit, "usage: quit"},
    };

    const std::size_t first = line.find_first_not_of(" \t\r\n");
    // Blank lines and lines starting with # give an empty answer, which Run neither prints nor
    // counts.
    if (first == std::string_view::npos || line[first] == '#') return {};
    try {
        // Inside the try block, so that an unterminated quote is answered like other errors.
        std::vector<std::string> words = Words(line);
        const std::string name = words.front();
        words.erase(words.begin());
        for (const Command& c : commands) {
            if (name != c.name) continue;
            Arguments args(std::move(words), c.usage);
            return (this->*c.handler)(args);
        }
        // Reached when no row of the table matched.
        Fail("unknown command " + Quoted(name));
    } catch (const DriverError& e) {
        json answer = {{"ok", false}, {"error", e.message}};
        // Adds the extra members behind "ok" and "error", so the answer still starts with the text
        // that Run looks for.
        answer.update(e.extra);
        return Dump(answer);
    }
}

// Returns the number of commands that failed; a failure does not stop the loop.
int Driver::Run(std::istream& in, std::ostream& out) {
    int errors = 0;
    std::string line;
    // _finished is tested first, so after quit no further line is read.
    while (!_finished && std::getline(in, line)) {
        const std::string answer = Execute(line);
        if (answer.empty()) continue;
        // Depends on the compact output of Dump and on "ok" being the first member.
        if (answer.starts_with("{\"ok\":false")) ++errors;
        out << answer << '\n';
        // Whoever sent the command may wait for the answer before sending the next one, so it must
        // not stay in a buffer.
        out.flush();
    }
    return errors;
}

// Numbers start at 1 and are not given out twice: number n belongs to _objects[n - 1]. Asking
// again for a living object returns the same number, while a new object at an old address gets a
// fresh one.
int Driver::IdOf(SceneObject& object) {
    if (auto it = _ids.find(&object); it != _ids.end()) {
        // The address may have been reused by a new object after the old one was destroyed.
        if (_objects[static_cast<std::size_t>(it->second - 1)].Get() == &object) return it->second;
    }
    _objects.emplace_back(object);
    const int id = static_cast<int>(_objects.size());
    // Overwrites the entry of an earlier object at the same address; its old number still leads to
    // its own empty handle.
    _ids[&object] = id;
    return id;
}

// Finds exactly one object or fails. A number names its object directly; a path may match several,
// and then a single active one wins. With three matches, one active is chosen, two active give an
// error listing those two, and none active gives an error listing all three.
SceneObject& Driver::Resolve(std::string_view target) {
    if (target.starts_with('#')) {
        const std::string_view digits = target.substr(1);
        int id = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // The digits must fill the rest of the word, so "#" and "#12x" are both refused.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty()) {
            Fail("bad number " + Quoted(target));
        }
        if (id < 1 || id > static_cast<int>(_objects.size())) Fail("unknown id " + Quoted(target));
        SceneObject* object = _objects[static_cast<std::size_t>(id - 1)].Get();
        // A number stays known after its object has been destroyed or taken out of the scene, so
        // this is checked on each use.
        if (!object || !object->IsInScene()) Fail("unknown id " + Quoted(target) + ": the object is gone");
        return *object;
    }
    if (!target.starts_with('@')) Fail("bad target " + Quoted(target) + ": @PATH or #ID");
    const ScenePattern pattern(target.substr(1));
    if (!pattern.IsValid()) Fail("unknown path " + Quoted(target));
    std::vector<SceneObject*> matches = pattern.FindAll(_backend.GetRunner().GetScene());
    if (matches.empty()) Fail("unknown path " + Quoted(target));
    if (matches.size() == 1) return *matches.front();
    std::vector<SceneObject*> active;
    for (SceneObject* o : matches) {
        if (o->ActiveInHierarchy()) active.push_back(o);
    }
    if (active.size() == 1) return *active.front();
    const std::vector<SceneObject*>& listed = active.empty() ? matches : active;
    json paths = json::array();
    // IdOf gives each match a number here, so the caller can repeat the command with one from the
    // list, such as #7.
    for (SceneObject* o : listed) paths.push_back({{"id", IdOf(*o)}, {"path", o->Path()}});
    throw DriverError{"ambiguous path " + Quoted(target) + ": " + std::to_string(listed.size()) +
                          (active.empty() ? " inactive objects match" : " active objects match"),
                      {{"matches", paths}}};
}

// Takes one word when the next is a target, else two coordinates. A target's position is read at
// this moment, so a command that runs many frames does not follow an object that moves.
Vector2 Driver::TakePoint(Arguments& a) {
    if (a.NextIsTarget()) {
        const std::string target = a.Word();
        SceneObject& object = Resolve(target);
        // Resolve can return an inactive object, which suits get and pos, but a touch needs
        // something active to land on.
        if (!object.ActiveInHierarchy())
            Fail(Quoted(object.Path()) + " is not active: nothing there can be touched");
        return PlacementOf(object).screenCenter;
    }
    if (a.Empty()) Fail(a.Usage());
    const float x = a.Coordinate();
    const float y = a.Coordinate();
    return {x, y};
}

long Driver::FramesFor(double seconds) const {
    // Rounded to the nearest frame and never less than one: at 60 frames a second, 0.5 seconds
    // gives 30 frames, and 0.001 rounds to 0 and is raised to 1.
    return std::max(1L, std::lround(seconds / static_cast<double>(_frameDelta)));
}

std::string Driver::TimeAnswer() const {
    // "drawn": frames rasterised so far, so that a window's frame rate can be measured from outside.
    return Dump(json{{"ok", true},
                     {"t", Milliseconds(_backend.Now())},
                     {"frame", _backend.FrameCount()},
                     {"drawn", _backend.RasterisedFrames()}});
}

// --- Time

std::string Driver::Wait(Arguments& a) {
    const double seconds = a.Seconds();
    a.End();
    _backend.Advance(seconds);
    return TimeAnswer();
}

std::string Driver::FramesCommand(Arguments& a) {
    // Zero is allowed and just reports the time without running a frame.
    const long n = a.Integer(0, MaximumFrames);
    a.End();
    for (long i = 0; i < n; ++i) _backend.Frame();
    return TimeAnswer();
}

// --- Touching. Finger 0 is the driver's own finger.

std::string Driver::Tap(Arguments& a) {
    const Vector2 p = TakePoint(a);
    a.End();
    // Tap, press, hold and drag share finger 0, so a new touch must not begin while a press still
    // has that finger down.
    if (_pressing) Fail("a press is held: release it first");
    _backend.TouchDown(0, p);
    // A frame of its own for the press, so that down and up fall into different frames.
    _backend.Frame();
    _backend.TouchUp(0, p);
    _backend.Frame();
    return TimeAnswer();
}

std::string Driver::Press(Arguments& a) {
    const Vector2 p = TakePoint(a);
    a.End();
    if (_pressing) Fail("a press is held: release it first");
    _backend.TouchDown(0, p);
    _backend.Frame();
    // Set after the touch has gone out; from here until Release the other finger 0 gestures are
    // refused.
    _pressing = true;
    _pressPoint = p;
    return TimeAnswer();
}

std::string Driver::Release(Arguments& a) {
    a.End();
    if (!_pressing) Fail("nothing is pressed");
    // Release takes no point, so the finger goes up where it went down, even if the target has
    // moved since.
    _backend.TouchUp(0, _pressPoint);
    _backend.Frame();
    _pressing = false;
    return TimeAnswer();
}

std::string Driver::Hold(Arguments& a) {
    const Vector2 p = TakePoint(a);
    const double seconds = a.Seconds();
    a.End();
    if (_pressing) Fail("a press is held: release it first");
    // Seen down in one frame and up exactly `seconds` (in whole frames) later.
    const long frames = FramesFor(seconds);
    // For 30 frames the finger is down during 30 calls of Frame, and the release is seen in the
    // 31st.
    _backend.TouchDown(0, p);
    for (long i = 0; i < frames; ++i) _backend.Frame();
    _backend.TouchUp(0, p);
    _backend.Frame();
    return TimeAnswer();
}

std::string Driver::Drag(Arguments& a) {
    const Vector2 from = TakePoint(a);
    const Vector2 to = TakePoint(a);
    const double seconds = a.Seconds();
    a.End();
    if (_pressing) Fail("a press is held: release it first");
    // Counts the moving frames; the first touch and the release each add one more.
    const long frames = FramesFor(seconds);
    _backend.TouchDown(0, from);
    _backend.Frame();
    // Counts from 1 up to and including `frames`, so the last move has u = 1 and reaches the end
    // point before the finger lifts.
    for (long i = 1; i <= frames; ++i) {
        // Eased in and out, as a finger starts and stops: no jump at either end.
        const float u = static_cast<float>(i) / static_cast<float>(frames);
        // With 4 frames, s runs through about 0.16, 0.5, 0.84 and 1: short steps at the ends and
        // longer ones in the middle.
        const float s = u * u * (3.0f - 2.0f * u);
        _backend.TouchMove(0, from + (to - from) * s);
        _backend.Frame();
    }
    _backend.TouchUp(0, to);
    _backend.Frame();
    return TimeAnswer();
}

// Sends a single raw touch event and runs one frame, so a gesture is built from several commands
// and several fingers can be down at once. It neither reads nor sets _pressing, so the caller
// keeps down, move and up in order for each finger.
std::string Driver::TouchCommand(Arguments& a) {
    const std::string phase = a.Word();
    // The upper bound makes the cast to int below lossless.
    const long id = a.Integer(0, std::numeric_limits<int>::max());
    const float x = a.Coordinate();
    const float y = a.Coordinate();
    a.End();
    const int finger = static_cast<int>(id);
    if (phase == "down") {
        _backend.TouchDown(finger, {x, y});
    } else if (phase == "move") {
        _backend.TouchMove(finger, {x, y});
    } else if (phase == "up") {
        _backend.TouchUp(finger, {x, y});
    } else if (phase == "cancel") {
        _backend.TouchCancel(finger, {x, y});
    } else {
        // An unknown phase fails before the frame runs, so neither input nor time changes.
        Fail(a.Usage());
    }
    _backend.Frame();
    return TimeAnswer();
}

// Like the touch command, but for the mouse, which needs no finger number; one event and one frame
// for each command.
std::string Driver::MouseCommand(Arguments& a) {
    const std::string phase = a.Word();
    const float x = a.Coordinate();
    const float y = a.Coordinate();
    a.End();
    if (phase == "down") {
        _backend.MouseDown({x, y});
    } else if (phase == "move") {
        _backend.MouseMove({x, y});
    } else if (phase == "up") {
        _backend.MouseUp({x, y});
    } else {
        Fail(a.Usage());
    }
    _backend.Frame();
    return TimeAnswer();
}

std::string Driver::Key(Arguments& a) {
    const std::string name = a.Word();
    a.End();
    const std::optional<KeyCode> key = KeyByName(name);
    if (!key) Fail("unknown key " + Quoted(name));
    _backend.KeyDown(*key);
    // Down and up get a frame each, so the program can see the key held before it is let go.
    _backend.Frame();
    _backend.KeyUp(*key);
    _backend.Frame();
    return TimeAnswer();
}

std::string Driver::FocusCommand(Arguments& a) {
    const std::string state = a.Word();
    a.End();
    // Checked before the backend is told, so a misspelt state is not taken for "lost".
    if (state != "lost" && state != "gained") Fail(a.Usage());
    _backend.Focus(state == "gained");
    _backend.Frame();
    return TimeAnswer();
}

// --- Looking

std::string Driver::Find(Arguments& a) {
    const std::string text = a.Word();
    a.End();
    const ScenePattern pattern(text);
    if (!pattern.IsValid()) Fail("empty pattern");
    json objects = json::array();
    // Inactive objects are listed as well, and each one gets a number for later commands. A
    // pattern without matches gives an empty list and not an error.
    for (SceneObject* o : pattern.FindAll(_backend.GetRunner().GetScene())) {
        objects.push_back({{"id", IdOf(*o)},
                           {"path", o->Path()},
                           {"active", o->ActiveInHierarchy()},
                           {"activeSelf", o->ActiveSelf()},
                           {"components", ComponentNames(*o)}});
    }
    return Dump(json{{"ok", true}, {"objects", objects}});
}

// Reads one field of one component. The component may carry an index in brackets to choose among
// several of the same type, counted from 0; without one the first is taken.
std::string Driver::Get(Arguments& a) {
    const std::string target = a.Word();
    const std::string what = a.Word();
    a.End();
    SceneObject& object = Resolve(target);

    const std::size_t dot = what.find('.');
    // Both sides of the dot must hold something, so ".x" and "x." are refused. The first dot
    // splits, so later dots belong to the field name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == what.size()) Fail(a.Usage());
    std::string type = what.substr(0, dot);
    const std::string field = what.substr(dot + 1);
    long index = 0;
    if (const std::size_t open = type.find('['); open != std::string::npos) {
        // Cuts out what lies between the brackets: for "Button[1]", open is 6 and the size 9,
        // which leaves one character, "1". The type is then shortened to "Button".
        const std::string digits = type.substr(open + 1, type.size() - open - 2);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (!type.ends_with(']') || digits.empty() || ec != std::errc() ||
            ptr != digits.data() + digits.size() || index < 0) {
            Fail("bad number " + Quoted(type.substr(open)));
        }
        type.resize(open);
    }

    const Component* component = nullptr;
    long seen = 0;
    json present = json::array();
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested()) continue;
        const std::string name = c->TypeName();
        present.push_back(name);
        // seen goes up just for components of the wanted type, so the index ignores the others.
        // The loop runs on after a match, because the error answer below needs the complete list
        // of names.
        if (!component && name == type && seen++ == index) component = c.get();
    }
    if (!component) {
        // Quotes the component as typed, index included, since the type may be present but have
        // fewer instances than asked for.
        throw DriverError{"no component " + Quoted(what.substr(0, dot)) + " on " + Quoted(object.Path()),
                          {{"components", present}}};
    }
    const std::optional<std::string> text = FieldJsonText(*component, field);
    if (!text) {
        // Lists the fields that exist, so a misspelt name can be corrected from the answer.
        json fields = json::array();
        for (const FieldInfo& f : component->Fields().All()) fields.push_back(f.name);
        throw DriverError{"no field " + Quoted(field) + " on " + type, {{"fields", fields}}};
    }
    // Parsing without exceptions yields a discarded value on bad input; the field's text is then
    // returned as a plain string.
    json value = json::parse(*text, nullptr, false);
    if (value.is_discarded()) value = *text;
    return Dump(json{{"ok", true}, {"value", value}});
}

std::string Driver::Pos(Arguments& a) {
    const std::string target = a.Word();
    a.End();
    // Works for inactive objects too and runs no frame, so asking does not change what it reports.
    SceneObject& object = Resolve(target);
    const Placement p = PlacementOf(object);
    return Dump(json{{"ok", true},
                     {"id", IdOf(object)},
                     {"path", object.Path()},
                     {"active", object.ActiveInHierarchy()},
                     {"from", p.from},
                     {"world", WorldArray(p.worldCenter)},
                     {"worldSize", WorldArray(p.worldSize)},
                     {"screen", ScreenArray(p.screenCenter)},
                     {"size", ScreenArray(p.screenSize)}});
}

std::string Driver::Screenshot(Arguments& a) {
    const std::string path = a.Word();
    a.End();
    // The ending is checked before anything is written.
    if (!path.ends_with(".png")) Fail("screenshots are PNG files: " + Quoted(path));
    if (!_backend.SaveScreenshot(path)) Fail("cannot write " + Quoted(path));
    return Dump(json{{"ok", true}, {"file", path}});
}

std::string Driver::TraceCommand(Arguments& a) {
    a.End();
    if (!_recorder) Fail("no trace is being recorded");
    json events = json::array();
    for (const std::string& line : _recorder->TakeNewLines()) {
        // The recorder writes valid lines; one that is not still reaches the answer, as text.
        json event = json::parse(line, nullptr, false);
        // Parsed events are nested as JSON values, so the caller need not decode a string a second
        // time.
        events.push_back(event.is_discarded() ? json(line) : std::move(event));
    }
    return Dump(json{{"ok", true}, {"events", events}});
}

std::string Driver::Quit(Arguments& a) {
    a.End();
    Application::Quit();
    // Lets Run write this answer and then leave its loop, even if more input is waiting.
    _finished = true;
    return TimeAnswer();
}

}  // namespace engine
