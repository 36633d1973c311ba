#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The median time, in milliseconds, of `rounds` runs of `run`, which is given the number of
// the round (0 first).
template <typename Run>
double median_ms(int rounds, Run run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run(i);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}
