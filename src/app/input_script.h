// InputScript: timed player input for headless runs, read from JSON lines such as
//   {"t":1.0,"stick":[0,1]}   {"t":2.5,"tap":"ScareButton"}   {"t":3,"press":[540,1600]}
//   {"t":3.2,"release":[540,1600]}   {"t":4,"key":"Escape"}   {"t":4,"key":"W","hold":true}
//   {"t":5,"key":"W","up":true}   {"t":9,"minimise":true}
// t is in seconds of frame time since the run began; canvas coordinates for press/release.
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
    // Throws ScriptError naming the source and line number of the first bad line.
    static InputScript parse(std::istream& in, const std::string& sourceName);
    static InputScript load(const std::string& path);

    // Plays every action due by time t (seconds since the run began).
    void playUntil(double t, ScriptTarget& target);
    bool finished() const { return next_ >= actions_.size(); }
    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;  // by time, then by line
    std::size_t next_ = 0;
    std::vector<std::string> releaseNext_;  // tapped keys release one frame later
};

}  // namespace app
