#include <gtest/gtest.h>

#include "platform/services/OpenUrl.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No test may start a browser; the few that check launching point the opener elsewhere.
    Platform::OpenUrl::SetRecordOnly(true);
    return RUN_ALL_TESTS();
}
