// The game's rand() of its own draws what the desktop's C library (glibc) draws, so that
// a --seed run plays alike in the browser, whose C library has another rand().
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/LegacyRandom.h"

namespace {

TEST(LegacyRandom, DrawsGlibcsSequenceForEverySeed) {
#ifndef __GLIBC__
    GTEST_SKIP() << "the sequence is checked against glibc's rand()";
#endif
    for (unsigned seed : {0u, 1u, 7u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(seed);
        engine::LegacyRandom r;
        r.seed(seed);
        srand(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.next(), rand()) << "draw " << i;
    }
}

TEST(LegacyRandom, ReseedingStartsTheSequenceAgainAndZeroIsOne) {
    engine::LegacyRandom a, b;
    a.seed(42);
    const int first = a.next(), second = a.next();
    EXPECT_NE(first, second);
    a.seed(42);
    EXPECT_EQ(a.next(), first);
    EXPECT_EQ(a.next(), second);
    a.seed(0);
    b.seed(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

}  // namespace
