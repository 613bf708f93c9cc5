#pragma once

#include <span>
#include <vector>

namespace engine {

/// The four-term Blackman-Harris window of `size` points: low side lobes, so a voice's loud band does not smear
/// into its neighbours when lip sync reads them.
std::vector<float> BlackmanHarrisWindow(int size);

/// Magnitudes of the first `samples.size() / 2` frequency bins of `samples` (a power of two in length) under the
/// Blackman-Harris window, each scaled so that a full-scale sine reads about 1 in its bin.
std::vector<float> Spectrum(std::span<const float> samples);

} // namespace engine
