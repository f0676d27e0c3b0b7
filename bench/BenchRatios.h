// A main for the benchmark programs that set ours beside a peer: runs the registered benchmarks as
// benchmark_main does, then prints for each pair the CPU time per iteration of both and their ratio
// (ours / peer; the medians when the run repeats). Benchmarks registered with UseRealTime or UseManualTime
// (their names end in "/real_time" or "/manual_time") compare wall-clock time instead, for work that waits
// on the disk or on another process. Benchmarks not run by
// the filter are left out.
//
//   int main(int argc, char **argv) {
//       return bench::RunWithRatios(argc, argv, {{"Ours_GaussInverse", "Proj_Run/TmercInverse"}});
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioPair {
    std::string ours; // benchmark names as printed, without the aggregate suffix
    std::string peer;
};

// Two sizes of one benchmark (names as printed) and how many times larger the second is.
struct GrowthStep {
    std::string smaller;
    std::string larger;
    double sizeRatio = 2.0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            const std::string name = run.run_name.str();
            const bool real = EndsWith(name, "/real_time") || EndsWith(name, "/manual_time");
            const double time = real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration && !m_median.count(name))
                m_times[name] = time;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = time;
                m_median[name] = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "max") {
                m_max[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time per iteration of a benchmark as PrintRatios takes it; negative when it did not run.
    double TimeOf(const std::string &name) const {
        const auto t = m_times.find(name);
        return t == m_times.end() ? -1.0 : t->second;
    }
    void PrintRatios(const std::vector<RatioPair> &pairs) const {
        std::printf("\nours / peer (time per iteration, in the unit above%s)\n",
                    m_median.empty() ? "" : ", medians");
        for (const RatioPair &p : pairs) {
            const auto o = m_times.find(p.ours), q = m_times.find(p.peer);
            if (o == m_times.end() || q == m_times.end() || q->second <= 0.0)
                continue;
            std::printf("  %-44s %12.4g  %-40s %12.4g  ratio %.2f\n", p.ours.c_str(), o->second,
                        p.peer.c_str(), q->second, o->second / q->second);
            // A pair registered with a "max" statistic: its slowest repetitions set side by side too.
            const auto om = m_max.find(p.ours), qm = m_max.find(p.peer);
            if (om != m_max.end() && qm != m_max.end() && qm->second > 0.0)
                std::printf("  %-44s %12.4g  %-40s %12.4g  ratio %.2f (slowest)\n", p.ours.c_str(),
                            om->second, p.peer.c_str(), qm->second, om->second / qm->second);
        }
    }

    // For each step the time's growth per doubling of the size, (larger / smaller)^(1 / log2 sizeRatio),
    // set against the most allowed.
    void PrintGrowth(const std::vector<GrowthStep> &steps, double most) const {
        std::printf("\ngrowth per doubling (time per iteration%s), at most %.2f\n",
                    m_median.empty() ? "" : ", medians", most);
        for (const GrowthStep &g : steps) {
            const double small = TimeOf(g.smaller), large = TimeOf(g.larger);
            if (small <= 0.0 || large <= 0.0 || g.sizeRatio <= 1.0)
                continue;
            const double growth = std::pow(large / small, 1.0 / std::log2(g.sizeRatio));
            std::printf("  %-44s -> %-44s x%.2f  %s\n", g.smaller.c_str(), g.larger.c_str(), growth,
                        growth <= most ? "met" : "NOT MET");
        }
    }

private:
    static bool EndsWith(const std::string &s, const std::string &end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_median;
    std::map<std::string, double> m_max;
};

// Runs the registered benchmarks as benchmark_main does, then hands the reporter to report (for ratios,
// growth and figures of the program's own).
template <typename Report> int RunAndReport(int argc, char **argv, Report report) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

inline int RunWithRatios(int argc, char **argv, const std::vector<RatioPair> &pairs) {
    return RunAndReport(argc, argv, [&](const RatioReporter &reporter) { reporter.PrintRatios(pairs); });
}

} // namespace bench
