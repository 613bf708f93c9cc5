/*
 * Measures how strong each frequency is in a block of samples: the block is windowed, put through
 * a radix-2 Fourier transform in place, and scaled by the window's sum. No state is kept between
 * calls.
 */
#include "engine/audio/Spectrum.h"

#include "engine/Errors.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace engine {

std::vector<float> BlackmanHarrisWindow(int size) {
    std::vector<float> window(static_cast<std::size_t>(size));
    if (size == 1)
        window[0] = 1;
    // Dividing by size - 1 makes the window symmetric: both ends get 0.00006, and the middle of an
    // odd size gets 1.
    const double step = 2 * std::numbers::pi / (size - 1);
    for (int i = 0; size > 1 && i < size; ++i)
        window[static_cast<std::size_t>(i)] =
            static_cast<float>(0.35875 - 0.48829 * std::cos(step * i) + 0.14128 * std::cos(2 * step * i) -
                               0.01168 * std::cos(3 * step * i));
    return window;
}

std::vector<float> Spectrum(std::span<const float> samples) {
    const std::size_t size = samples.size();
    if (size < 2 || (size & (size - 1)) != 0)
        throw Error("a spectrum needs a power of two of samples");
    auto window = BlackmanHarrisWindow(static_cast<int>(size));
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = 0, j = 0; i < size; ++i) {
        bins[j] = samples[i] * window[i];
        // Bit-reversed order, so the butterflies below run in place.
        auto bit = size >> 1;
        // Adds one to j from the top bit, carrying downwards: for 8 samples j runs 0, 4, 2, 6, 1,
        // 5, 3, 7.
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
    }
    // Each pass joins neighbouring transforms of half this length: 8 samples take passes of 2, 4
    // and 8.
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const auto turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> twiddle = 1;
            for (std::size_t k = 0; k < length / 2; ++k, twiddle *= turn) {
                auto even = bins[start + k];
                auto odd = bins[start + k + length / 2] * twiddle;
                bins[start + k] = even + odd;
                bins[start + k + length / 2] = even - odd;
            }
        }
    }
    // A sine of amplitude 1 gives a peak of (window sum) / 2.
    const double scale = 2 / std::accumulate(window.begin(), window.end(), 0.0);
    // Real input makes the upper half a mirror of the lower, so half the bins suffice.
    std::vector<float> magnitudes(size / 2);
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = static_cast<float>(std::abs(bins[i]) * scale);
    return magnitudes;
}

} // namespace engine
