// Processor time of the threads of this process, for tests that check that a waiting worker stays idle.
#pragma once

namespace platform::testing {

// User and system time in milliseconds of every thread of this process but the calling one.
long long OtherThreadsCpuMilliseconds();

} // namespace platform::testing
