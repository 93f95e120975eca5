// Clock, local time, memory budget, drives and the no-op system calls.
#include <cstring>

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/local_time.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform_fixture.h"

namespace {

using Services = PlatformTest;

// The virtual clock is on at test start; it changes only through the step and set calls, never by
// sleeping.
TEST_F(Services, VirtualClockMovesOnlyWhenTold) {
    ASSERT_TRUE(PlatVirtualClockOn());
    EXPECT_EQ(PlatTickCount(), 0u);
    PlatSleep(50);  // does not move it
    EXPECT_EQ(PlatTickCount(), 0u);
    PlatStepVirtualTicks(1000);
    EXPECT_EQ(PlatTickCount(), 1000u);
    // 0xFFFFFFF0 plus 0x20 passes 32 bits and lands on 0x10.
    PlatSetVirtualTicks(0xFFFFFFF0u);
    PlatStepVirtualTicks(0x20);
    EXPECT_EQ(PlatTickCount(), 0x10u);  // wraps like the system counter

    // On the real clock, a 2 ms sleep must move the tick count by at least one.
    PlatUseVirtualClock(false);
    uint32_t a = PlatTickCount();
    PlatSleep(2);
    EXPECT_GE(PlatTickCount() - a, 1u);
}

TEST_F(Services, LocalTimeCanBeFixed) {
    PlatLocalTime fixed{2001, 5, 9, 3, 14, 5, 9, 120};
    PlatFixLocalTime(&fixed);
    PlatLocalTime t{};
    PlatGetLocalTime(&t);
    EXPECT_EQ(std::memcmp(&t, &fixed, sizeof t), 0);
    PlatFixLocalTime(nullptr);
    PlatGetLocalTime(&t);
    EXPECT_GE(t.year, 2020);
    EXPECT_TRUE(t.weekday >= 0 && t.weekday <= 6);
}

TEST_F(Services, MemoryBudgetMakesAllocationsFail) {
    // An allocation that would push the total in use past 1000 bytes fails: after 600, a request
    // of 400 fits but 401 does not.
    PlatSetMemoryBudget(1000);
    void* a = PlatAlloc(600);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PlatAlloc(401), nullptr);
    void* b = PlatAlloc(400);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PlatMemoryInUse(), 1000u);
    // SIZE_MAX can never fit the budget and fails.
    EXPECT_EQ(PlatAlloc(SIZE_MAX), nullptr);
    EXPECT_TRUE(PlatFree(a));
    EXPECT_FALSE(PlatFree(a));  // twice
    // Free accepts only live pointers from PlatAlloc: a second free, a stack address and null are
    // all refused.
    int local;
    EXPECT_FALSE(PlatFree(&local));
    EXPECT_FALSE(PlatFree(nullptr));
    void* c = PlatAlloc(600);
    EXPECT_NE(c, nullptr);
    // Lifting the budget keeps the live blocks counted; freeing them brings the in-use count back
    // to zero.
    PlatSetMemoryBudget(PLAT_NO_BUDGET);
    EXPECT_TRUE(PlatFree(b));
    EXPECT_TRUE(PlatFree(c));
    EXPECT_EQ(PlatMemoryInUse(), 0u);
}

TEST_F(Services, DriveTable) {
    // Drive D is set up as a CD with a label. E has both flags false, and its label and free-space
    // queries fail.
    PlatDriveInfo cd{dtCdRom, 1, 2048, 0, 300000, true, true, "QUILCD1"};
    PlatSetDrive('D', &cd);
    PlatDriveInfo broken{dtFixed, 8, 512, 10, 20, false, false, "x"};
    PlatSetDrive('E', &broken);
    char label[16];
    EXPECT_EQ(PlatGetDriveType("D:\\"), dtCdRom);
    // The drive letter matches regardless of case.
    EXPECT_TRUE(PlatGetVolumeLabel("d:\\", label, sizeof label));
    EXPECT_STREQ(label, "QUILCD1");
    EXPECT_FALSE(PlatGetVolumeLabel("D:\\", label, 7));  // no room for the zero
    EXPECT_FALSE(PlatGetVolumeLabel("E:\\", label, sizeof label));
    uint32_t spc, bps, fc, tc;
    EXPECT_FALSE(PlatGetDiskFreeSpace("E:\\", &spc, &bps, &fc, &tc));
    EXPECT_EQ(PlatGetDriveType("Q:\\"), dtNoRoot);
    EXPECT_EQ(PlatGetDriveType(""), dtNoRoot);
    // C: is mapped: a fixed drive with the host's free space.
    EXPECT_EQ(PlatGetDriveType("C:\\"), dtFixed);
    ASSERT_TRUE(PlatGetDiskFreeSpace("C:\\", &spc, &bps, &fc, &tc));
    // The host-mapped C: reports sectors per cluster times bytes per sector as 4096.
    EXPECT_EQ(spc * bps, 4096u);
    EXPECT_LE(fc, tc);
    PlatSetDrive('D', nullptr);
    EXPECT_EQ(PlatGetDriveType("D:\\"), dtNoRoot);
}

TEST_F(Services, PathHelpersFitOrFail) {
    char buf[11];
    EXPECT_FALSE(PlatGetWindowsFolder(buf, 10));  // "C:\WINDOWS" needs 11
    EXPECT_TRUE(PlatGetWindowsFolder(buf, 11));
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    std::strcpy(buf, "C:\\A\\B");
    // Source and destination may be the same buffer; a path that is already short comes back
    // unchanged.
    EXPECT_TRUE(PlatGetShortPath(buf, buf, sizeof buf));  // in place
    EXPECT_STREQ(buf, "C:\\A\\B");
    // The program name is returned exactly as set.
    PlatSetProgramFileName("C:\\QUIL\\SETUP.EXE");
    char name[64];
    ASSERT_TRUE(PlatGetProgramFileName(name, sizeof name));
    EXPECT_STREQ(name, "C:\\QUIL\\SETUP.EXE");
}

}  // namespace
