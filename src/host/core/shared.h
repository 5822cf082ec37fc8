// Shared: base of objects held by shared pointer across the game (assets and the shared
// records), so a field can accept any of them by run-time class.
#pragma once

namespace host {

class Shared {
public:
    virtual ~Shared() = default;
};

}  // namespace host
