/*
 * Changes the sample rate by centring a windowed sinc on the source position of each output frame
 * and summing the input frames under it. KernelTable computes the curve once, with BesselI0 for
 * its window, and Kernel reads it with linear interpolation. Convert takes its output length from
 * ConvertedFrames, then works out one set of weights per output frame and uses it for all
 * channels, so they stay in phase.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kZeroCrossings = 16;
constexpr int kTableSteps = 512;  // kernel samples per zero crossing; linear in between
constexpr double kKaiserBeta = 8.6;
constexpr double kPassband = 0.95;  // cutoff as a share of the lower Nyquist frequency

// Modified Bessel function I0 by its power series: each term is the one before times (x / 2k)
// squared. For x = 2 the sum runs 1, 2, 2.25, 2.278 and so on, until a term no longer matters.
double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

// The windowed sinc for u >= 0 in zero crossings, tabulated once.
const std::vector<float>& KernelTable() {
    static const std::vector<float> table = [] {
        // Entries 0 to 8192 (16 * 512) are filled. Kernel reads i + 1 with i at most 8191, so its
        // interpolation stays inside the table.
        std::vector<float> t(kZeroCrossings * kTableSteps + 2, 0.0f);
        const double norm = BesselI0(kKaiserBeta);
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            const double u = static_cast<double>(i) / kTableSteps;
            const double sinc = i == 0 ? 1.0 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
            const double r = u / kZeroCrossings;
            const double window = BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
            t[static_cast<std::size_t>(i)] = static_cast<float>(sinc * window);
        }
        return t;
    }();
    return table;
}

float Kernel(const std::vector<float>& table, double u) {
    u = std::abs(u);
    if (u >= kZeroCrossings) return 0.0f;
    const double p = u * kTableSteps;
    const auto i = static_cast<std::size_t>(p);
    const float frac = static_cast<float>(p - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

}  // namespace

std::int64_t Resampler::ConvertedFrames(std::int64_t frames, int fromRate, int toRate) {
    if (frames <= 0 || fromRate <= 0 || toRate <= 0) return 0;
    // Half the divisor is added to round: 100 frames from 48000 to 44100 are 91.875, and (4410000
    // + 24000) / 48000 gives 92.
    return (frames * toRate + fromRate / 2) / fromRate;
}

std::vector<float> Resampler::Convert(const std::vector<float>& samples, int channels, int fromRate,
                                      int toRate) {
    if (channels <= 0 || fromRate <= 0 || toRate <= 0) return {};
    if (fromRate == toRate) return samples;
    const std::int64_t inFrames = static_cast<std::int64_t>(samples.size()) / channels;
    const std::int64_t outFrames = ConvertedFrames(inFrames, fromRate, toRate);
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels), 0.0f);

    const std::vector<float>& table = KernelTable();
    // Cutoff in cycles per input sample relative to the input Nyquist frequency.
    const double cutoff = kPassband * std::min(1.0, static_cast<double>(toRate) / fromRate);
    // Input frames needed on either side; a lower cutoff widens the kernel. From 44100 to 22050
    // the cutoff is 0.475, and 16 / 0.475 = 33.7 becomes 34.
    const auto reach = static_cast<std::int64_t>(std::ceil(kZeroCrossings / cutoff));
    std::vector<float> weights(static_cast<std::size_t>(2 * reach));

    for (std::int64_t j = 0; j < outFrames; ++j) {
        // Exact source position j * fromRate / toRate as a whole part and a fraction.
        const std::int64_t num = j * fromRate;
        const std::int64_t centre = num / toRate;
        const double frac = static_cast<double>(num % toRate) / toRate;
        // The window is 2 * reach frames around the position: with centre 100 and reach 17 it runs
        // from 84 to 117.
        const std::int64_t first = centre - reach + 1;
        double weightSum = 0.0;
        for (std::int64_t k = 0; k < 2 * reach; ++k) {
            const double t = static_cast<double>(centre - (first + k)) + frac;
            const float w = Kernel(table, t * cutoff);
            weights[static_cast<std::size_t>(k)] = w;
            weightSum += w;
        }
        // Samples beyond either end count as silence; the sum over the whole kernel keeps unit gain.
        const std::int64_t lo = std::max<std::int64_t>(first, 0);
        const std::int64_t hi = std::min<std::int64_t>(first + 2 * reach, inFrames);
        for (int c = 0; c < channels; ++c) {
            double a = 0.0;
            for (std::int64_t i = lo; i < hi; ++i) {
                a += static_cast<double>(weights[static_cast<std::size_t>(i - first)]) *
                     samples[static_cast<std::size_t>(i * channels + c)];
            }
            // The raw weights add up to about 1 / cutoff, so this division also sets the level.
            out[static_cast<std::size_t>(j * channels + c)] = static_cast<float>(a / weightSum);
        }
    }
    return out;
}

}  // namespace engine
