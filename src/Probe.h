/*
 * Prints a labelled monotonic time in milliseconds to standard error.
 */
#pragma once
#include <time.h>
#include <cstdio>
inline void Probe(const char* what) {
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "PROBE %s %.3f\n", what, t.tv_sec * 1e3 + t.tv_nsec / 1e6);
}
