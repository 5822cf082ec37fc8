/*
 * Fills registered shared-reference fields of the systems found in Bootstrap. The start step just
 * subscribes; the work runs on the pre-start event, by which time the systems and records must
 * have been published. Process gathers both lists, and Inject passes them on to a walk over each
 * system's class chain.
 */
#include "framework/injections_installer.h"

#include "framework/bootstrap.h"
#include "framework/system_registration.h"

namespace Orvane {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::FieldKind;
using host::data::Registry;

void injectInto(GameSystem& system, const InjectionsInstaller::Injections& injections) {
    const ClassDesc* own = registeredClassOf(system, Registry::global());
    // Climbs from the system's own class to its bases, so records declared in GameSystem are
    // reached from any derived system. A class that yields no self pointer is passed over, but its
    // bases are still visited.
    for (const ClassDesc* c = own; c; c = c->base) {
        void* self = c->selfOfComponent ? c->selfOfComponent(&system) : nullptr;
        if (!self) continue;
        for (auto& f : c->fields) {
            if (c != own && f.access == Access::Private) continue;
            if (f.type->kind != FieldKind::SharedRef) continue;
            void* at = f.address(self);
            // Offers every non-null injection in list order without stopping at the first fit,
            // which is what lets additionalInjections override the shared records.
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
