// The one source of suite_lib_pch and suite_lib_pch_qt, the targets that make the libraries' shared
// precompiled headers (cmake/Suite.cmake); it has no code of its own.
