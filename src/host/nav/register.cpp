/*
 * Adds the navigation components and the obstacle shape enum to a registry once; one that already
 * knows NavigationAgent is left as it is.
 */
#include "host/nav/register.h"

#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_obstacle.h"
#include "host/nav/navigation_surface.h"

namespace host::nav {

void registerClasses(host::data::Registry& r) {
    if (r.find<NavigationAgent>()) return;
    // The numbers must follow the order of ObstacleShape.
    r.addEnum<ObstacleShape>("ObstacleShape", {{"Box", 0}, {"Cylinder", 1}});
    r.addComponent<NavigationSurface>();
    r.addComponent<NavigationAgent>();
    r.addComponent<NavigationObstacle>();
}

}  // namespace host::nav
