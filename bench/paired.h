// Paired timing for the benchmarks: in every round the work and its anchor
// run back to back, and the ratio of that round is kept, so that the load of
// a shared machine weighs on both sides alike. The counters give the median
// time of each side and the median ratio with its 10th and 90th percentiles.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

class Paired {
  public:
    using Clock = std::chrono::steady_clock;

    // One round: the time of the work and of its anchor, in microseconds.
    void Add(Clock::duration work, Clock::duration anchor) {
        const double w = Micros(work), a = Micros(anchor);
        work_.push_back(w);
        anchor_.push_back(a);
        ratio_.push_back(w / a);
    }
    // Counters "<name>_us", "<anchor>_us", "x_<anchor>" with "_p10" and "_p90".
    void Report(benchmark::State& state, const std::string& name, const std::string& anchor) const {
        if (ratio_.empty()) return;
        state.counters[name + "_us"] = Percentile(work_, 0.5);
        state.counters[anchor + "_us"] = Percentile(anchor_, 0.5);
        state.counters["x_" + anchor] = Percentile(ratio_, 0.5);
        state.counters["x_" + anchor + "_p10"] = Percentile(ratio_, 0.1);
        state.counters["x_" + anchor + "_p90"] = Percentile(ratio_, 0.9);
    }

  private:
    static double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
    static double Percentile(std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    }
    std::vector<double> work_, anchor_, ratio_;
};

} // namespace bench
