/*
 * Checks raw deflate in both directions: text comes back unchanged, reading stops where the stream
 * ends, and damaged or cut input throws InflateError.
 */
#include "novel/state/Deflate.h"

#include <gtest/gtest.h>

using namespace novel;

TEST(Deflate, RoundTripsAndIgnoresBytesAfterTheStream) {
    std::string text = "\xEF\xBB\xBF{\"records\":{}}" + std::string(5000, 'x');
    auto packed = DeflateRaw(text);
    EXPECT_LT(packed.size(), text.size());
    EXPECT_EQ(InflateRaw(packed), text);
    EXPECT_EQ(InflateRaw(packed + "trailing garbage"), text);
}

TEST(Deflate, RejectsDamagedShortAndOversizedStreams) {
    auto packed = DeflateRaw(std::string(100000, 'a'));
    EXPECT_THROW(InflateRaw(packed.substr(0, packed.size() / 2)), InflateError);
    EXPECT_THROW(InflateRaw("\xFF\xFF\xFF\xFF not deflate"), InflateError);
    // The size limit is inclusive: 100000 bytes of output fail at 99999 and pass at exactly
    // 100000.
    EXPECT_THROW(InflateRaw(packed, 99999), InflateError);
    EXPECT_EQ(InflateRaw(packed, 100000).size(), 100000u);
}
