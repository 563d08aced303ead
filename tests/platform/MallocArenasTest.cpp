#include "platform/linux/MallocArenas.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The allocator's arenas, as malloc_info describes them.
int arenas()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at)
        ++count;
    std::free(text);
    return count;
}

// Threads allocating all at once, as a title's players and pages do, share
// the library's few arenas instead of making one each.
TEST(MallocArenas, ThreadsAllocatingAtOnceShareAFewArenas)
{
    kiv::limitMallocArenas();
    constexpr int kThreads = 16;
    std::barrier allTogether(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&allTogether] {
            std::vector<std::string> held;
            allTogether.arrive_and_wait();
            for (int block = 0; block < 2000; ++block)
                held.emplace_back(200, 'x');
            allTogether.arrive_and_wait();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(arenas(), kiv::kMallocArenas);
}

} // namespace
