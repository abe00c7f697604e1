#pragma once
// The test driver: line commands that play a running game as a user would and look at it from
// outside. Each command gets one JSON answer line, `{"ok":true,...}` or `{"ok":false,"error":"..."}`.
//
// Time and input (each runs the frames it needs; answers carry the frame time `t` afterwards).
// Durations are at most MaximumSeconds, `frames` at most MaximumFrames, and coordinates within
// MaximumCoordinate of the origin: beyond that a command is an error, so every command answers.
//   wait SECONDS                 whole frames covering SECONDS (at least one)
//   frames N                     N frames
//   tap X Y | tap TARGET         finger down, a frame, finger up, a frame
//   press X Y | press TARGET     finger down and a frame; `release` lifts it (and a frame)
//   hold X Y SECONDS | hold TARGET SECONDS      down for SECONDS, then up
//   drag X1 Y1 X2 Y2 SECONDS | drag TARGET TARGET SECONDS
//                                down at the first point, an eased finger path to the second over
//                                SECONDS (one move a frame), up there
//   touch down|move|up|cancel ID X Y            one raw finger event, then a frame
//   mouse down|move|up X Y       one raw left-button event, then a frame
//   key NAME                     key down, a frame, key up, a frame (escape, return, backspace ...)
//   focus lost|gained            then a frame
// Looking (no frames run):
//   find PATTERN                 objects matching (see ScenePattern), with id, path, active state and
//                                components: {"ok":true,"objects":[{"id":7,"path":"Root/...",...}]}
//   get TARGET COMPONENT.FIELD   a registered field as JSON: {"ok":true,"value":...}; COMPONENT[i]
//                                picks the i-th component of that type on the object (from 0)
//   pos TARGET                   world and screen centre and size of the object's collider, else its
//                                widget, else its position
//   screenshot FILE.png          the logical screen as it stands
//   trace                        trace lines recorded since the last `trace`
//   quit                         asks the game to quit; no command is read after it
//
// X and Y are logical screen pixels from the bottom left. TARGET is @PATH (a ScenePattern naming one
// object: of several matches the active ones count, and more than one active match is an error that
// lists them) or #ID (an id that `find` gave). Words may be put in double quotes to keep spaces
// ("@Root/Loading Page"). Empty lines and lines starting with '#' are not commands and get no answer.
//
// The driver knows nothing of the game; exceptions thrown by game code during a frame pass through.

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class Backend;
class SceneObject;
class TraceRecorder;

class Driver {
  public:
    static constexpr int MaximumSeconds = 600;
    static constexpr long MaximumFrames = 36000;
    static constexpr int MaximumCoordinate = 1000000;

    // `trace` answers from `recorder` (null: the command is an error). `frameDelta` is the length of
    // the backend's frames, for turning seconds of holds and drags into frames.
    Driver(Backend& backend, TraceRecorder* recorder, float frameDelta = 1.0f / 60.0f);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The answer to one line, without a line break; empty for a line that is no command.
    std::string Execute(std::string_view line);
    // Runs lines from `in`, writing each answer and a line break to `out` (flushed), until the input
    // ends or a `quit` was run. Returns how many answers were errors.
    int Run(std::istream& in, std::ostream& out);

    // True once `quit` ran.
    bool Finished() const { return _finished; }

    // The id that `find` gives the object (a new one on first sight).
    int IdOf(SceneObject& object);

  private:
    struct Command;
    class Arguments;
    using Handler = std::string (Driver::*)(Arguments&);

    std::string Wait(Arguments& a);
    std::string FramesCommand(Arguments& a);
    std::string Tap(Arguments& a);
    std::string Press(Arguments& a);
    std::string Release(Arguments& a);
    std::string Hold(Arguments& a);
    std::string Drag(Arguments& a);
    std::string TouchCommand(Arguments& a);
    std::string MouseCommand(Arguments& a);
    std::string Key(Arguments& a);
    std::string FocusCommand(Arguments& a);
    std::string Find(Arguments& a);
    std::string Get(Arguments& a);
    std::string Pos(Arguments& a);
    std::string Screenshot(Arguments& a);
    std::string TraceCommand(Arguments& a);
    std::string Quit(Arguments& a);

    // A point: "X Y" or a TARGET (taken at its screen centre; the object must be active).
    Vector2 TakePoint(Arguments& a);
    SceneObject& Resolve(std::string_view target);
    long FramesFor(double seconds) const;
    std::string TimeAnswer() const;

    Backend& _backend;
    TraceRecorder* _recorder;
    float _frameDelta;
    bool _finished = false;
    // A press waiting for `release`.
    bool _pressing = false;
    Vector2 _pressPoint{0.0f};
    std::vector<Handle<SceneObject>> _objects;  // by id - 1
    std::map<const SceneObject*, int> _ids;
};

}  // namespace engine
