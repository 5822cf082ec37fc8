// The framework's statics of a run, kept across scene loads as the framework's design asks:
// Bootstrap's states, systems, records and events, the screen maps, the object pools and the
// singletons' instances. Everything else a run needs is an engine service.
#pragma once

namespace Orvane {

// Forgets all of them, as at the start of the program (a new run in the same process, or a
// test). Objects are not touched.
void ResetStatics();

}  // namespace Orvane
