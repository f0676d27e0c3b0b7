// The one source of suite_test_pch, the target that makes the test programs' shared precompiled header
// (cmake/Suite.cmake); it has no code of its own.
