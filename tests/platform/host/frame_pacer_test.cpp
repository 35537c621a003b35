// Frame pacer: slots on a fixed grid, catching up late frames, re-anchoring, refresh periods.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/host/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Each test gets a new pacer on a 60 Hz grid, so slot n after the first frame is start + n *
// period.
class FramePacerTest : public ::testing::Test {
  protected:
    // This is 16666666 ns, as the RefreshPeriod test at the end checks.
    const Clock::duration period = RefreshPeriod(60);
    const Clock::time_point start = Clock::time_point{} + 1000s;
    FramePacer pacer{period};
};

TEST_F(FramePacerTest, FastFramesWaitForTheirSlotsWithoutDrift) {
    EXPECT_EQ(pacer.Schedule(start), start) << "the first frame is shown at once";
    Clock::time_point shown = start;
    for (int frame = 1; frame <= 600; ++frame) {
        // Drawing takes 3 ms of each 16.7 ms period.
        shown = pacer.Schedule(shown + 3ms);
        // Each result is compared with start + frame * period, not with the last result plus a
        // period, so over 600 frames (about ten seconds) even a nanosecond of build-up would fail.
        ASSERT_EQ(shown, start + frame * period) << frame;
    }
}

TEST_F(FramePacerTest, FrameLateByLessThanAPeriodIsShownAtOnceAndTheGridHolds) {
    pacer.Schedule(start);
    const Clock::time_point late = start + period + 5ms;
    // The frame is 5 ms past slot 1 and less than a period late, so it is shown when ready.
    EXPECT_EQ(pacer.Schedule(late), late);
    // The next frame, ready 1 ms later, waits for slot 2 on the old grid; it does not wait for
    // late + period.
    EXPECT_EQ(pacer.Schedule(late + 1ms), start + 2 * period);
    EXPECT_EQ(pacer.Schedule(start + 2 * period + 1ms), start + 3 * period);
}

TEST_F(FramePacerTest, FrameLateByMoreThanAPeriodReanchorsTheGrid) {
    pacer.Schedule(start);
    // A stall (minimised window, a slow disk) of several periods.
    const Clock::time_point stalled = start + 5 * period + 2ms;
    // At more than a period late the frame is shown when ready, and the grid restarts from that
    // time.
    EXPECT_EQ(pacer.Schedule(stalled), stalled);
    EXPECT_EQ(pacer.Schedule(stalled + 1ms), stalled + period)
        << "no burst of frames to catch up the stall";
}

// Every 25 ms frame arrives after its 16.7 ms slot, so Schedule always returns the ready time
// unchanged.
TEST_F(FramePacerTest, SlowerGameNeverWaits) {
    Clock::time_point ready = start;
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(pacer.Schedule(ready), ready) << frame;
        ready += 25ms;
    }
}

TEST_F(FramePacerTest, NewPeriodAppliesFromTheNextSlot) {
    pacer.Schedule(start);
    pacer.SetPeriod(RefreshPeriod(120));
    // The slot found under the old period is kept; the 120 Hz period only counts from the slot
    // after it.
    EXPECT_EQ(pacer.Schedule(start + 1ms), start + period);
    EXPECT_EQ(pacer.Schedule(start + period + 1ms), start + period + RefreshPeriod(120));
}

TEST(RefreshPeriod, FollowsTheDisplayAndFallsBackTo60Hz) {
    // 1 s / 60 is 16666666.67 ns and 1 s / 144 is 6944444.4 ns, both cut down to whole
    // nanoseconds; a rate of zero or below gives the 60 Hz period.
    EXPECT_EQ(RefreshPeriod(60), Clock::duration(16666666ns));
    EXPECT_EQ(RefreshPeriod(144), Clock::duration(6944444ns));
    EXPECT_EQ(RefreshPeriod(0), RefreshPeriod(60));
    EXPECT_EQ(RefreshPeriod(-1), RefreshPeriod(60));
}

} // namespace
