/*
 * Tallies the heap traffic of the whole process while counting is switched on. Allocations arrive
 * either from AddressSanitizer's hooks or from replacements of the malloc family and operator new,
 * depending on the build; both feed the same two counting functions, which update shared atomic
 * totals. Each counted allocation is then credited to the GL driver or to the rest by comparing
 * the return addresses on its stack with the driver's code ranges. Those ranges are gathered once,
 * from the libraries loaded at that moment, so the driver has to be loaded before they are.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// These have constant initial values, so they are ready for allocations made before any
// constructor has run.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> allocationCount{0};
std::atomic<std::int64_t> driverAllocationCount{0};
// Can go below zero: a block allocated before start and freed while counting is subtracted without
// having been added.
std::atomic<std::int64_t> byteCount{0};

// The executable segments of the GL driver's shared objects.
struct CodeRange {
    std::uintptr_t begin, end;
};
constexpr int kMaxDriverRanges = 64;
// A fixed array, so that recording a range allocates nothing.
CodeRange driverRanges[kMaxDriverRanges];
std::atomic<int> driverRangeCount{0};

// Set while a thread walks its own stack: what the unwinder allocates is
// not counted.
thread_local bool walkingStack = false;

std::atomic<bool> tracing{false};

// Counts one allocation as the driver's or the scene graph's, by the code
// on the allocating thread's stack.
void attribute()
{
    // Pairs with the release store in collectDriverRanges: a thread that reads a count of n also
    // sees the first n ranges filled in.
    const int ranges = driverRangeCount.load(std::memory_order_acquire);
    // With no ranges to match and nothing to print, the costly stack walk could not change the
    // result.
    if (ranges == 0 && !tracing.load(std::memory_order_relaxed)) {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    walkingStack = true;
    void* frames[32];
    // Only the innermost 32 frames are examined; a driver frame further out does not make the
    // allocation the driver's.
    const int depth = backtrace(frames, 32);
    walkingStack = false;
    for (int i = 0; i < depth; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        for (int r = 0; r < ranges; ++r) {
            if (address >= driverRanges[r].begin && address < driverRanges[r].end) {
                driverAllocationCount.fetch_add(1, std::memory_order_relaxed);
                return;
            }
        }
    }
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) {
        // backtrace_symbols_fd writes without allocating.
        static const char heading[] = "counted allocation:\n";
        if (write(2, heading, sizeof heading - 1) > 0)
            backtrace_symbols_fd(frames, depth, 2);
    }
}

void countAllocation(std::size_t bytes)
{
    // The walkingStack test also stops recursion: an allocation made by backtrace comes back here
    // and would start another walk.
    if (!counting.load(std::memory_order_relaxed) || walkingStack)
        return;
    // Bytes are added whoever allocated; only the number of calls is split.
    byteCount.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
    attribute();
}

void countRelease(std::size_t bytes)
{
    if (counting.load(std::memory_order_relaxed) && !walkingStack)
        byteCount.fetch_sub(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}

bool isDriverObject(const char* path)
{
    static const char* const parts[] = {"/dri/", "libEGL", "libGL", "libglapi", "libgallium",
                                        "libLLVM"};
    for (const char* part : parts) {
        if (std::strstr(path, part) != nullptr)
            return true;
    }
    return false;
}

int collectDriverRanges(dl_phdr_info* info, std::size_t, void*)
{
    if (info->dlpi_name == nullptr || !isDriverObject(info->dlpi_name))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const int count = driverRangeCount.load(std::memory_order_relaxed);
        // Only loaded, executable segments can hold return addresses. Once the array is full,
        // further segments are passed over.
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 || count == kMaxDriverRanges)
            continue;
        // Segment addresses are relative to where the object was loaded: a base of 0x70000000 with
        // an offset of 0x1000 and a size of 0x500 gives 0x70001000 up to, but not including,
        // 0x70001500.
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        driverRanges[count] = {begin, begin + segment.p_memsz};
        driverRangeCount.store(count + 1, std::memory_order_release);
    }
    // Zero lets dl_iterate_phdr go on to the next object; anything else would end the walk.
    return 0;
}
}  // namespace

void AllocationCounter::start()
{
    allocationCount = 0;
    driverAllocationCount = 0;
    byteCount = 0;
    // Switched on after the totals are cleared, so that no other thread's allocation is counted
    // and then wiped out.
    counting = true;
}

AllocationTally AllocationCounter::stop()
{
    counting = false;
    AllocationTally tally;
    tally.allocations = allocationCount;
    tally.driverAllocations = driverAllocationCount;
    tally.bytes = byteCount;
    return tally;
}

void AllocationCounter::traceAllocations(bool on)
{
    tracing = on;
}

void AllocationCounter::separateDriver()
{
    // A second pass would append the same segments again. If none were found, a later call looks
    // once more.
    if (driverRangeCount.load() != 0)
        return;
    // The first backtrace loads the unwinder; let that happen now.
    void* frame[1];
    backtrace(frame, 1);
    dl_iterate_phdr(collectDriverRanges, nullptr);
}

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer owns malloc and operator new; it calls these hooks for
// every block it hands out or takes back.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {
void mallocHook(const volatile void*, std::size_t bytes)
{
    countAllocation(bytes);
}

void freeHook(const volatile void* pointer)
{
    // The hook receives only the pointer, so the block's size is asked of the sanitizer.
    countRelease(__sanitizer_get_allocated_size(pointer));
}

// Initialising this constant is what installs the hooks, before main runs; its value is not read.
[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
}  // namespace

#else

// glibc's allocator under its exported names. The replacements below count
// and forward to it; every library of the process (Coin, Mesa, Qt) allocates
// through them.
#include <malloc.h>

extern "C" {
// Forwarding to these names, not to malloc and free, keeps the replacements from calling
// themselves.
void* __libc_malloc(std::size_t) noexcept;
void* __libc_calloc(std::size_t, std::size_t) noexcept;
void* __libc_realloc(void*, std::size_t) noexcept;
void* __libc_memalign(std::size_t, std::size_t) noexcept;
void __libc_free(void*) noexcept;
}

namespace {
void* counted(void* block)
{
    // The usable size is counted, not the requested one, because free can learn only the former; a
    // block's allocation and release then cancel exactly. A request for 20 bytes typically counts
    // as 24 on 64-bit glibc.
    if (block != nullptr)
        countAllocation(malloc_usable_size(block));
    return block;
}

void release(void* block)
{
    if (block != nullptr) {
        // Measured before the block is given back, while its size can still be read.
        countRelease(malloc_usable_size(block));
        __libc_free(block);
    }
}
}  // namespace

extern "C" {
void* malloc(std::size_t bytes) noexcept
{
    return counted(__libc_malloc(bytes));
}

void* calloc(std::size_t count, std::size_t bytes) noexcept
{
    return counted(__libc_calloc(count, bytes));
}

void* realloc(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return malloc(bytes);
    if (bytes == 0) {
        release(block);
        return nullptr;
    }
    // Read first, as the old block may be gone after the call.
    const std::size_t before = malloc_usable_size(block);
    void* moved = __libc_realloc(block, bytes);
    // A failed realloc leaves the old block in place, so its bytes stay counted. A move from 24 to
    // 40 usable bytes adds 16 to the total and counts as one allocation.
    if (moved != nullptr) {
        countRelease(before);
        countAllocation(malloc_usable_size(moved));
    }
    return moved;
}

void free(void* block) noexcept
{
    release(block);
}

void* memalign(std::size_t alignment, std::size_t bytes) noexcept
{
    return counted(__libc_memalign(alignment, bytes));
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept
{
    return memalign(alignment, bytes);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t bytes) noexcept
{
    // Already counted by memalign; on failure the caller's pointer is left untouched.
    void* aligned = memalign(alignment, bytes);
    if (aligned == nullptr)
        return ENOMEM;
    *block = aligned;
    return 0;
}
}

// The global operator new and delete, through the counting malloc and free.
namespace {
void* allocate(std::size_t bytes)
{
    // operator new must return a non-null pointer even for zero bytes, so at least one is
    // requested.
    void* block = malloc(bytes != 0 ? bytes : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* allocateAligned(std::size_t bytes, std::align_val_t alignment)
{
    void* block = memalign(static_cast<std::size_t>(alignment), bytes != 0 ? bytes : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
}  // namespace

void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
// The nothrow forms pass the null of a failed malloc on to the caller instead of throwing.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return malloc(bytes != 0 ? bytes : 1); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return malloc(bytes != 0 ? bytes : 1); }
void* operator new(std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, std::size_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t) noexcept { free(block); }
// glibc's free takes blocks from memalign as well, so the aligned and sized forms need neither
// extra argument.
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { free(block); }

#endif
