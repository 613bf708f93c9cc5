#pragma once

namespace ValueExtension {

constexpr int EnsureAtLeast(int self, int target) {
    return self < target ? target : self;
}
constexpr int EnsureAtMost(int self, int target) {
    return target < self ? target : self;
}
/// The lower bound is tested first, so with `min` > `max` every value from `min` up answers `max`.
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

} // namespace ValueExtension
