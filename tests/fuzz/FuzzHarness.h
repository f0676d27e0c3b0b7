// The loaders' mutation harness: each loader gets the kept corpus (tests/data/fuzz/<loader>/, the cases
// that once hung or crashed) and small valid seeds, then mutations of them chosen by a random sequence for
// a bounded time (SUITE_FUZZ_SECONDS per loader, 3 by default). The sequence starts from SUITE_FUZZ_SEED
// when it is set (a whole number; CI sets it, so that its runs repeat), else from a fresh seed, so that
// every run searches where the ones before did not. The seed is printed before the first input, and every
// failure names it: the same seed gives the same inputs again. No input may crash, throw past the loader
// or take more than a few seconds of processor time; each input is written to the test output folder
// before it runs, so the one that broke a run can be kept.
#pragma once

#include "platform/CException.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fuzzing {

namespace fs = std::filesystem;

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

inline double BudgetSeconds() {
    const char *env = std::getenv("SUITE_FUZZ_SECONDS");
    const double seconds = env ? std::atof(env) : 3.0;
    return seconds > 0 ? seconds : 3.0;
}

inline constexpr const char *kSeedVariable = "SUITE_FUZZ_SEED";

// The mutations' seed: SUITE_FUZZ_SEED's when it holds a whole number of 32 bits, else nothing (the
// variable then says what is wrong with it).
inline std::optional<std::uint32_t> SeedFromEnvironment(std::string &problem) {
    const char *env = std::getenv(kSeedVariable);
    if (!env || !*env)
        return std::random_device{}();
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(env, &end, 10);
    if (*env == '-' || *end != '\0' || errno == ERANGE || value > 0xFFFFFFFFull) {
        problem = std::string(kSeedVariable) + "=" + env + " is no seed: a whole number from 0 to 4294967295";
        return std::nullopt;
    }
    return std::uint32_t(value);
}

// One seed for the whole run, so that one value repeats every loader's inputs.
inline std::optional<std::uint32_t> RunSeed(std::string &problem) {
    static std::string runProblem;
    static const std::optional<std::uint32_t> seed = SeedFromEnvironment(runProblem);
    problem = runProblem;
    return seed;
}

// The longest one input may take (processor time), generous for the sanitizers.
inline constexpr double kInputLimitSeconds = 5.0;

inline std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path &path, const std::string &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::vector<std::string> Corpus(const std::string &loader) {
    std::vector<std::string> inputs;
    const fs::path folder = fs::path(SUITE_TEST_DATA) / "fuzz" / loader;
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files)
        inputs.push_back(ReadBytes(file));
    return inputs;
}

// One to four mutations: flipped bits, boundary values in bytes and in 16- and 32-bit words, inserted,
// removed and repeated runs, a cut, and a splice with another input.
inline std::string Mutate(std::string bytes, const std::vector<std::string> &others, std::mt19937 &random) {
    const auto pick = [&](std::size_t n) { return n ? std::size_t(random() % n) : 0; };
    static const unsigned kWords[] = {0,      1,      0x7F,       0x80,        0xFF,       0x7FFF,
                                      0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    const int count = 1 + int(random() % 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = pick(bytes.size() + 1);
        switch (random() % 9) {
        case 0:
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= char(1u << (random() % 8));
            break;
        case 1:
            if (!bytes.empty())
                bytes[pick(bytes.size())] = char(kWords[pick(5)]);
            break;
        case 2:
        case 3: {
            const unsigned word = kWords[pick(std::size(kWords))];
            const std::size_t width = random() % 2 ? 2 : 4;
            for (std::size_t k = 0; k < width && at + k < bytes.size(); ++k)
                bytes[at + k] = char((word >> (8 * k)) & 0xFF);
            break;
        }
        case 4:
            bytes.insert(at, std::string(1 + pick(16), char(random())));
            break;
        case 5:
            bytes.erase(at, pick(32) + 1);
            break;
        case 6:
            if (at < bytes.size())
                bytes.insert(at, bytes.substr(at, pick(64) + 1));
            break;
        case 7:
            bytes.resize(pick(bytes.size() + 1));
            break;
        default:
            if (!others.empty()) {
                const std::string &other = others[pick(others.size())];
                bytes = bytes.substr(0, at) + other.substr(std::min(at, other.size()));
            }
            break;
        }
    }
    return bytes;
}

// Runs the loader over the corpus, the seeds and their mutations for the time budget.
inline void Fuzz(const std::string &loader, std::vector<std::string> seeds,
                 const std::function<void(const std::string &)> &load) {
    std::vector<std::string> inputs = Corpus(loader);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    ASSERT_FALSE(inputs.empty());
    const fs::path last = fs::path(std::getenv("SUITE_TEST_OUTPUT") ? std::getenv("SUITE_TEST_OUTPUT")
                                                                    : fs::temp_directory_path().string()) /
                          "fuzz" / (loader + ".last");
    std::string problem;
    const std::optional<std::uint32_t> seed = RunSeed(problem);
    ASSERT_TRUE(seed.has_value()) << problem;
    const std::string again = std::string(kSeedVariable) + "=" + std::to_string(*seed);
    std::printf("fuzz %s: seed %u (%s gives these inputs again)\n", loader.c_str(), unsigned(*seed),
                again.c_str());
    std::fflush(stdout);
    SCOPED_TRACE("seed " + std::to_string(*seed) + ": " + again + " repeats this run");
    std::mt19937 random(*seed);
    // The budget is time on the clock, so that a loaded machine runs fewer inputs, not longer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(BudgetSeconds());
    int runs = 0;
    double slowestKept = 0;
    for (std::size_t i = 0; runs == 0 || std::chrono::steady_clock::now() < end; ++i, ++runs) {
        const std::string input =
            i < inputs.size() ? inputs[i] : Mutate(inputs[random() % inputs.size()], inputs, random);
        WriteBytes(last, input);
        const double start = ThreadSeconds();
        try {
            load(input);
        } catch (const CException &) {
            // A refused file: the loader's own way of saying so.
        }
        const double took = ThreadSeconds() - start;
        if (i < inputs.size())
            slowestKept = std::max(slowestKept, took);
        ASSERT_LT(took, kInputLimitSeconds) << loader << " input " << i << " (kept as " << last << ")";
    }
    ::testing::Test::RecordProperty(loader + "_runs", runs);
    // What the dearest kept or seed input cost, so that one near the limit is seen before a loaded machine
    // fails on it.
    std::printf(
        "fuzz %s: %d inputs, the slowest kept or seed input took %.3f s of processor time (limit %.0f s)\n",
        loader.c_str(), runs, slowestKept, kInputLimitSeconds);
}

} // namespace fuzzing
