#pragma once

// Marks what the library publishes to hosts: everything else stays inside
// the shared library.
#define KIV_EXPORT __attribute__((visibility("default")))
