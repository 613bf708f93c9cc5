/*
 * Keeps one current random source, a Mersenne Twister seeded at start until Use swaps in another,
 * which is held by bare pointer and must outlive its use.
 */
#include "state/Random.h"

#include <random>

namespace {

class DefaultRandom : public IRandom {
public:
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); }
    int Range(int min, int maxExclusive) override {
        // uniform_int_distribution needs ordered bounds, so an empty range answers min without a
        // draw.
        if (maxExclusive <= min)
            return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine);
    }

private:
    std::mt19937 engine{std::random_device{}()};
};

DefaultRandom defaultRandom;
IRandom* current = &defaultRandom;

} // namespace

IRandom& IRandom::Current() {
    return *current;
}

void IRandom::Use(IRandom* random) {
    current = random ? random : &defaultRandom;
}
