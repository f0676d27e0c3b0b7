// The harness's random sequence as a developer meets it: this program run again on one loader that fails
// at its fifth mutated input. The failure names the seed, and the seed named gives that input again.
#include "tests/fuzz/FuzzHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>

namespace {

// Not run on its own: the test below runs it in a program of its own, with the environment it sets.
TEST(FuzzSeed, DISABLED_FailsAtTheFifthMutatedInput) {
    const std::vector<std::string> seeds = {"$GPGGA,021505.25,2330.0000,N,11315.0000,E,4,12*63\r\n",
                                            "[System]\r\nPort=3\r\n"};
    int calls = 0;
    fuzzing::Fuzz("seed-probe", seeds, [&](const std::string &input) {
        if (++calls == int(seeds.size()) + 5)
            ADD_FAILURE() << "failing input " << std::hash<std::string>{}(input);
    });
}

struct ProbeRun {
    std::string output;
    std::string seed;  // the seed the failure names
    std::string input; // the failing input's hash
};

// The failing probe run in a program of its own, with SUITE_FUZZ_SEED set to seed unless it is empty.
ProbeRun RunProbe(const std::string &seed) {
    std::string command = "SUITE_FUZZ_SECONDS=0.2 ";
    command += seed.empty() ? "env -u SUITE_FUZZ_SEED " : "SUITE_FUZZ_SEED=" + seed + " ";
    command += "/proc/" + std::to_string(getpid()) +
               "/exe --gtest_also_run_disabled_tests "
               "--gtest_filter=FuzzSeed.DISABLED_FailsAtTheFifthMutatedInput 2>&1";
    ProbeRun run;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (std::fgets(chunk.data(), int(chunk.size()), pipe))
            run.output += chunk.data();
        pclose(pipe);
    }
    std::smatch m;
    if (std::regex_search(run.output, m, std::regex("failing input (\\d+)")))
        run.input = m[1];
    if (std::regex_search(run.output, m,
                          std::regex("seed (\\d+): SUITE_FUZZ_SEED=(\\d+) repeats this run")) &&
        m[1] == m[2])
        run.seed = m[1];
    return run;
}

TEST(FuzzSeed, AFailureNamesTheSeedAndThatSeedGivesTheSameFailingInputAgain) {
    // Without the variable each run takes a seed of its own, and its failure names it.
    const ProbeRun first = RunProbe(""), second = RunProbe("");
    ASSERT_FALSE(first.seed.empty()) << first.output;
    ASSERT_FALSE(first.input.empty()) << first.output;
    ASSERT_FALSE(second.seed.empty()) << second.output;
    EXPECT_NE(first.seed, second.seed);
    // The seed named gives the failing input again, and is printed before the first input.
    const ProbeRun again = RunProbe(first.seed);
    EXPECT_EQ(again.seed, first.seed) << again.output;
    EXPECT_EQ(again.input, first.input) << again.output;
    EXPECT_NE(again.output.find("fuzz seed-probe: seed " + first.seed), std::string::npos) << again.output;
    // A value that is no seed is said, not taken for another.
    const ProbeRun wrong = RunProbe("12abc");
    EXPECT_NE(wrong.output.find("SUITE_FUZZ_SEED=12abc is no seed"), std::string::npos) << wrong.output;
}

} // namespace
