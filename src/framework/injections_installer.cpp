#include "framework/injections_installer.h"

#include "framework/bootstrap.h"

namespace Orvane {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::FieldKind;
using host::data::Registry;

int depth(const ClassDesc& d) {
    int n = 0;
    for (const ClassDesc* c = &d; c; c = c->base) ++n;
    return n;
}

// The most-derived registered class the component is an instance of.
const ClassDesc* classOf(host::Component& c) {
    Registry& r = Registry::global();
    if (const ClassDesc* exact = r.classOf(c)) return exact;
    const ClassDesc* best = nullptr;
    for (auto& d : r.classes())
        if (d->isComponent && d->selfOfComponent && d->selfOfComponent(&c) &&
            (!best || depth(*d) > depth(*best)))
            best = d.get();
    return best;
}

void injectInto(GameSystem& system, const InjectionsInstaller::Injections& injections) {
    const ClassDesc* own = classOf(system);
    for (const ClassDesc* c = own; c; c = c->base) {
        void* self = c->selfOfComponent ? c->selfOfComponent(&system) : nullptr;
        if (!self) continue;
        for (auto& f : c->fields) {
            if (c != own && f.access == Access::Private) continue;
            if (f.type->kind != FieldKind::SharedRef) continue;
            void* at = f.address(self);
            for (auto& injection : injections)
                if (injection) f.type->setShared(at, injection);
        }
    }
}

}  // namespace

void InjectionsInstaller::start() {
    subscription_ = Bootstrap::OnGamePreStartEvent.subscribe([this] { Process(); });
}

void InjectionsInstaller::onDestroy() {
    Bootstrap::OnGamePreStartEvent.unsubscribe(subscription_);
}

void InjectionsInstaller::Process() {
    std::vector<GameSystem*> systems;
    for (auto& [cls, s] : Bootstrap::systems) systems.push_back(s);
    Injections injections = Bootstrap::itemsToInject;
    for (auto& a : additionalInjections) injections.push_back(a);
    Inject(systems, injections);
}

void InjectionsInstaller::Inject(const std::vector<GameSystem*>& systems,
                                 const Injections& injections) {
    if (systems.empty() || injections.empty()) return;
    Process(systems, injections);
}

void InjectionsInstaller::Process(const std::vector<GameSystem*>& systems,
                                  const Injections& injections) {
    for (GameSystem* s : systems)
        if (s) injectInto(*s, injections);
}

void InjectionsInstaller::reflect(host::data::ClassBuilder<InjectionsInstaller>& b) {
    b.field("additionalInjections", &InjectionsInstaller::additionalInjections);
}

}  // namespace Orvane
