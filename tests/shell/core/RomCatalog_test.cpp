/*
 * Checks that a serial the catalog does not know is identified as "?".
 */
#include "shell/core/RomCatalog.h"

#include <gtest/gtest.h>

TEST(RomCatalogSmoke, UnknownSerial) { EXPECT_EQ(zelvane::IdentifyRom("XX", ""), "?"); }
