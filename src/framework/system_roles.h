// The roles a gameplay system may take; the state dispatch calls each role's one operation.
#pragma once

namespace Orvane {

// Marker of a system that takes at least one role.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
};

// Called when a state holding the system is entered.
class IIniting : public virtual IGameSystem {
public:
    virtual void OnInit() = 0;
};

// Called each frame while a state holding the system is current.
class IUpdating : public virtual IGameSystem {
public:
    virtual void OnUpdate() = 0;
};

// Called each physics step while a state holding the system is current.
class IFixedUpdating : public virtual IGameSystem {
public:
    virtual void OnFixedUpdate() = 0;
};

// Called when a restarting state holding the system is left, and on restart.
class IDisposing : public virtual IGameSystem {
public:
    virtual void OnDispose() = 0;
};

}  // namespace Orvane
