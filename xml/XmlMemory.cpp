/*
 * Wraps libxml2's allocator so that a failed request raises a flag of its thread. A watch clears
 * the flag when it begins and merges the earlier state back when it ends. Nested watches therefore
 * hide no failure from the outer one.
 */
#include "xml/XmlMemory.h"

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>

#include <new>

namespace xml {

namespace {

thread_local bool allocationFailed = false;

// The allocator that was in place before: the C library's, or a test's.
xmlFreeFunc underlyingFree;
xmlMallocFunc underlyingMalloc;
xmlReallocFunc underlyingRealloc;
xmlStrdupFunc underlyingStrdup;

// A null result for size 0 is no failure: noted(nullptr, false) leaves the flag alone.
void *noted(void *block, bool requested)
{
    if (block == nullptr && requested)
        allocationFailed = true;
    return block;
}

void *watchedMalloc(size_t size) { return noted(underlyingMalloc(size), size > 0); }
void *watchedRealloc(void *block, size_t size) { return noted(underlyingRealloc(block, size), size > 0); }
char *watchedStrdup(const char *text) { return static_cast<char *>(noted(underlyingStrdup(text), text != nullptr)); }

} // namespace

void initializeLibxml2()
{
    static const bool initialized = [] {
        // Fetched before the setup, because the watched functions call through these pointers.
        xmlMemGet(&underlyingFree, &underlyingMalloc, &underlyingRealloc, &underlyingStrdup);
        xmlMemSetup(underlyingFree, watchedMalloc, watchedRealloc, watchedStrdup);
        xmlInitParser();
        return true;
    }();
    (void)initialized;
}

AllocationWatch::AllocationWatch() : outerSawFailure_(allocationFailed) { allocationFailed = false; }

AllocationWatch::~AllocationWatch() { allocationFailed = allocationFailed || outerSawFailure_; }

void AllocationWatch::throwIfAllocationFailed() const
{
    if (allocationFailed)
        throw std::bad_alloc();
}

}
