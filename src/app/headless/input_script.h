// InputScript: timed player input for headless runs, read from JSON lines such as
//   {"t":1.0,"stick":[0,1]}   {"t":2.5,"tap":"ScareButton"}   {"t":3,"press":[540,1600]}
//   {"t":3.2,"release":[540,1600]}   {"t":4,"key":"Escape"}   {"t":4,"key":"W","hold":true}
//   {"t":5,"key":"W","up":true}   {"t":9,"minimise":true}
// t is in seconds of frame time since the run began, never earlier than the line before;
// canvas coordinates for press/release. Numbers must be finite; stick axes are clamped to
// -1..1 and positions to a million canvas units.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/math.h"

namespace app {

struct ScriptAction {
    enum class Kind { Stick, Tap, Press, Release, Key, Minimise };
    double t = 0;
    Kind kind = Kind::Stick;
    int line = 0;
    host::Vec2 value;   // stick axes, or canvas position
    std::string name;   // widget object name, or key name
    bool hold = false;  // key stays down until an "up" line
    bool up = false;    // releases a held key
    bool flag = false;  // minimise: true hides, false restores
};

// What a script drives; the runner implements it on the real input path.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void stick(host::Vec2 axes) = 0;
    // Throws ScriptError when there is nothing of that name to tap; the script adds its file
    // and line.
    virtual void tap(const std::string& objectName, int line) = 0;
    virtual void press(host::Vec2 canvasPos) = 0;
    virtual void release(host::Vec2 canvasPos) = 0;
    virtual void key(const std::string& name, bool down) = 0;
    virtual void minimise(bool hidden) = 0;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    // Throws ScriptError naming the source and line number of the first bad line, or the
    // read error that ended the text early.
    static InputScript parse(std::istream& in, const std::string& sourceName);
    // Throws ScriptError when the file cannot be read whole (naming why) or is not a script.
    static InputScript load(const std::string& path);

    // Plays every action due by time t (seconds since the run began). A ScriptError from the
    // target comes out with the script's file and the action's line in front.
    void playUntil(double t, ScriptTarget& target);
    bool finished() const { return next_ >= actions_.size(); }
    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::string source_;
    std::vector<ScriptAction> actions_;  // in file order, which is time order
    std::size_t next_ = 0;
    std::vector<std::string> releaseNext_;  // tapped keys release one frame later
};

}  // namespace app
