// Time-outs and results of the waiting functions (events, threads, serial ports).
#pragma once

#include "platform/Types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
