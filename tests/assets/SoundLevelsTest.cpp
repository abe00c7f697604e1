// The generated clips are levelled as the pipeline promises: no sample past the ceiling of its kind, no
// offset, loops that start and end at a zero crossing, and voices, effects and toys equally loud.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/assets/AssetSources.h"

namespace assets_tests {
namespace {

// The kind decides which peak ceiling a clip has to keep and which group its loudness is counted
// in. The loudness test expects exactly these four groups.
enum class Kind { Narrator, Robot, Effect, Toy };

// Setting only the kind, as in {Kind::Toy}, leaves loop false; just the effects table can set it.
struct Clip {
    Kind kind;
    bool loop = false;
};

double Db(double v) {
    // The floor keeps the logarithm away from zero: silence gives -240 dB instead of minus
    // infinity. An amplitude of 0.5 gives about -6 dB.
    return 20.0 * std::log10(std::max(v, 1e-12));
}

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs are kept between calls, so a section serves one signal only,
    // fed in order from its first sample.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved before the newer one is overwritten, otherwise both delays
        // would hold the same sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Integrated loudness (K-weighted, gated, LUFS) of a 44100 Hz clip; a clip shorter than a 400 ms
// block counts as one block.
double Loudness(const std::vector<double>& x) {
    // The coefficients hold for 44100 Hz only; a clip of another rate would be weighted wrongly.
    // Both sections are made anew in each call, so no clip inherits the filter state of the one
    // before.
    Biquad shelf{1.53084123005035, -2.65097999515473, 1.16907907992159, -1.66365511325602, 0.71259542807323};
    Biquad highpass{1.0, -2.0, 1.0, -1.98916967362980, 0.98919903578704};
    std::vector<double> sq(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double k = highpass(shelf(x[i]));
        sq[i] = k * k;
    }
    // 17640 samples are 400 ms, and a hop of 4410 makes neighbouring blocks overlap by three
    // quarters. A clip of two seconds, 88200 samples, gives 17 blocks, with starts from 0 to
    // 70560.
    const std::size_t block = 17640, hop = block / 4;
    std::vector<double> powers;
    if (sq.size() <= block) {
        double sum = 0;
        for (double v : sq) sum += v;
        powers.push_back(sq.empty() ? 0.0 : sum / sq.size());
    } else {
        for (std::size_t s = 0; s + block <= sq.size(); s += hop) {
            double sum = 0;
            for (std::size_t i = s; i < s + block; ++i) sum += sq[i];
            powers.push_back(sum / block);
        }
    }
    auto lufs = [](double p) { return -0.691 + 10.0 * std::log10(std::max(p, 1e-24)); };
    // Averages the power of the blocks that lie above both -70 LUFS and the given gate. If no
    // block passes, the result is zero power, which lufs turns into about -240.7.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers) {
            if (lufs(p) > -70.0 && lufs(p) > gate) sum += p, ++n;
        }
        return n ? sum / n : 0.0;
    };
    // The gate is found in two passes: the inner mean drops near silence, and the outer one also
    // drops blocks more than 10 below that mean. If the first pass gives -23, the second leaves
    // out everything at or under -33.
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

// The vector is taken by value, so sorting leaves the caller's order alone. For an even count the
// upper of the two middle values is used: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

class SoundLevels : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef SHAPES_ASSETS_GENERATED
        GTEST_SKIP() << "Resources/ is generated only when the build is configured with SHAPES_ASSETS=ON";
#endif
        root = ResourcesDir() / "Sounds";
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& r : ReadTable(AssetsDir() / "voice" / "lines.tsv")) {
            // Any voice other than "robot" counts as the narrator.
            clips[r.at("name")] = {r.at("voice") == "robot" ? Kind::Robot : Kind::Narrator};
        }
        const auto catalogue = nlohmann::json::parse(ReadFile(AssetsDir() / "data" / "Shapes.json"));
        for (const auto& [shape, objects] : catalogue["shapes"].items()) {
            std::vector<std::string> names{shape};
            for (const auto& o : objects) names.push_back(o.get<std::string>());
            for (const auto& n : names) {
                // Each shape and object has a clip in both voices, and an entry already read from
                // the voice table under the same name is replaced.
                clips[n] = {Kind::Narrator};
                clips["RobotVoiceOver/" + n] = {Kind::Robot};
            }
        }
        for (const auto& r : ReadTable(AssetsDir() / "sound" / "effects.tsv")) {
            clips[r.at("name")] = {Kind::Effect, r.at("loop") == "yes"};
        }
        for (const auto& r : ReadTable(AssetsDir() / "art" / "toys.tsv")) {
            clips["SoundEffects/Toys/" + r.at("sound")] = {Kind::Toy};
        }
    }

    std::vector<double> Samples(const std::string& name) const {
        return ReadWavSamples(root / (name + ".wav"));
    }

    fs::path root;
    std::map<std::string, Clip> clips;
};

TEST_F(SoundLevels, EveryClipStaysUnderTheCeilingOfItsKind) {
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const auto x = Samples(name);
        ASSERT_FALSE(x.empty());
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        // As amplitudes the ceilings are about 0.89 for voices and 0.71 for effects and toys.
        const bool voice = clip.kind == Kind::Narrator || clip.kind == Kind::Robot;
        // a hundredth of a decibel for the rounding to 16 bits
        EXPECT_LE(Db(peak), (voice ? -1.0 : -3.0) + 0.01);
    }
}

TEST_F(SoundLevels, NoClipCarriesAnOffset) {
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const auto x = Samples(name);
        ASSERT_FALSE(x.empty());
        double sum = 0;
        for (double v : x) sum += v;
        // The mean of all samples is the offset; 0.001 of full scale is 60 dB below the maximum.
        EXPECT_LT(std::abs(sum / x.size()), 0.001);
    }
}

TEST_F(SoundLevels, LoopsStartAndEndAtAZeroCrossingWithoutASeam) {
    int loops = 0;
    for (const auto& [name, clip] : clips) {
        if (!clip.loop) continue;
        SCOPED_TRACE(name);
        ++loops;
        const auto x = Samples(name);
        // The length is checked first because the code below reads the first and last sample and
        // picks a step by rank.
        ASSERT_GT(x.size(), 1000u);
        EXPECT_LT(std::abs(x.front()), 0.01);
        EXPECT_LT(std::abs(x.back()), 0.01);
        std::vector<double> steps;
        for (std::size_t i = 0; i + 1 < x.size(); ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
        std::sort(steps.begin(), steps.end());
        // The jump from the last sample back to the first may be no larger than a step near the
        // top of the clip's own range. With 44100 samples there are 44099 steps and the one at
        // index 44054 is the limit, so 44 places above it are left out as outliers.
        EXPECT_LE(std::abs(x.front() - x.back()), steps[steps.size() * 999 / 1000]);
    }
    // Without this the test would pass with nothing checked if no effect were marked as a loop.
    EXPECT_GT(loops, 0);
}

TEST_F(SoundLevels, NarratorRobotEffectsAndToysAreEquallyLoud) {
    std::map<Kind, std::vector<double>> loudness;
    for (const auto& [name, clip] : clips) loudness[clip.kind].push_back(Loudness(Samples(name)));
    std::vector<double> medians;
    // The median keeps a few very loud or quiet clips from shifting their whole group.
    for (const auto& [kind, values] : loudness) medians.push_back(Median(values));
    // A kind without any clip has no entry in the map, so four medians prove that each group was
    // measured.
    ASSERT_EQ(medians.size(), 4u);
    const auto [lo, hi] = std::minmax_element(medians.begin(), medians.end());
    EXPECT_LE(*hi - *lo, 1.0) << "loudest group " << *hi << " LUFS, quietest " << *lo << " LUFS";
}

TEST(Loudness, MatchesTheReferenceToneAndGatesSilence) {
    // A 1 kHz sine at -20 dBFS peak measures -23 LUFS; blocks of silence after it are gated out.
    std::vector<double> tone(44100 * 2);
    // A sine of amplitude 0.1 has a mean square of 0.005, or -23.01 dB. The weighting lifts 1 kHz
    // by roughly the 0.691 that the formula subtracts, so the result stays near -23.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1 * std::sin(2 * std::numbers::pi * 1000.0 * i / 44100.0);
    EXPECT_NEAR(Loudness(tone), -23.0, 0.05);
    auto followedBySilence = [&](std::size_t seconds) {
        auto x = tone;
        x.resize(tone.size() + seconds * 44100, 0.0);
        return Loudness(x);
    };
    // Both clips share the same blocks across the end of the tone, and the extra nine seconds add
    // only silent blocks. A difference would mean that silence was averaged in.
    EXPECT_NEAR(followedBySilence(1), followedBySilence(10), 0.01);
}

}  // namespace
}  // namespace assets_tests
