/*
 * Keeps one random generator for all callers, seeded from the system on first use.
 */
#include "core/ListExtension.h"

std::mt19937& ListExtensionMethodClass::SharedRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
