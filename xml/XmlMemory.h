#pragma once

namespace xml {

// Sets libxml2 up, once, before its first use by this layer: from then on
// its allocations are watched.
void initializeLibxml2();

// While it lives, notes whether an allocation of libxml2 failed on this
// thread. libxml2 lets some of these failures pass without a word (a
// declaration left out of a saved file, for one), so an operation that
// allocated under a watch is only trusted when none failed.
class AllocationWatch {
public:
    AllocationWatch();
    // Hands what it saw on to a watch around it.
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch &) = delete;
    AllocationWatch &operator=(const AllocationWatch &) = delete;

    // Throws std::bad_alloc if an allocation failed since the watch began.
    void throwIfAllocationFailed() const;

private:
    bool outerSawFailure_;
};

}
