/*
 * Gives fuzz targets a check that ends the process and a way to read raw input as text. A
 * condition that fails is printed with its place before the abort.
 */
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

/// A broken promise of the code under test: the fuzzer keeps the input that led here.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                                       \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Bytes that are not valid UTF-8 become replacement characters, so the text may not convert back
// to the same input.
inline QString textOf(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
