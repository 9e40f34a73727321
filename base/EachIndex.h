#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

// Runs work(i) for every i below count and returns once all have run: on
// up to four of the machine's cores when each gets at least leastEach of
// them, else on this thread alone. More threads cost more than they save on
// a res tree: each one started, and the kernel's work on their memory
// (every new arena's pages, and the TLBs of all the cores it runs on),
// made a run with nothing to do slower on 15 cores than on 2. work must touch nothing that another index touches.
// When work throws for several indices, the exception of the lowest is
// passed on, so the outcome does not depend on which thread came first.
template <typename Work>
void forEachIndex(size_t count, const Work &work, size_t leastEach = 32)
{
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    const size_t threads = std::min<size_t>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())), count / std::max<size_t>(leastEach, 1));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error &) {
            break; // fewer threads do the same work
        }
    }
    run();
    for (std::thread &helper : helpers)
        helper.join();
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}
