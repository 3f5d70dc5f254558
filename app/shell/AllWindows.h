#pragma once

namespace qnr {

class WindowRegistry;

// Every subsystem's windows and report computations, registered once: the
// program and the tests that open windows by name use this one list.
void registerAllWindows(WindowRegistry& registry);

} // namespace qnr
