#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/File.h"
#include "platform/Text.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"

namespace {

TEST(Event, AutoResetReleasesOneWaitManualStaysSet) {
    platform::Event autoEvent;
    EXPECT_FALSE(autoEvent.Wait(0));
    autoEvent.Set();
    EXPECT_TRUE(autoEvent.Wait(0));
    EXPECT_FALSE(autoEvent.Wait(0));  // consumed

    platform::Event manual(true);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(1));

    platform::Event cross;
    std::thread t([&] { cross.Set(); });
    EXPECT_TRUE(cross.Wait());
    t.join();
}

uint32_t Routine(void* p) { return *static_cast<uint32_t*>(p); }

TEST(Thread, ExitCodeAndPriorities) {
    uint32_t value = 42;
    platform::Thread t;
    t.SetPriority(platform::kPriorityIdle);  // no thread: ignored
    ASSERT_TRUE(t.Start(Routine, &value));
    t.SetPriority(platform::kPriorityIdle);
    while (t.IsRunning()) platform::SleepMs(1);
    EXPECT_EQ(t.ExitCode(), 42u);
    t.Join();
    EXPECT_FALSE(t.HasThread());
}

TEST(Clock, MonotonicMilliseconds) {
    uint32_t a = platform::GetTickMs();
    platform::SleepMs(20);
    uint32_t b = platform::GetTickMs();
    EXPECT_GE(b - a, 19u);
}

TEST(Text, Cp932RoundTrip) {
    const std::string utf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 abc";  // katakana "te su to"
    std::string sjis = platform::Utf8ToCp932(utf8);
    EXPECT_EQ(sjis, "\x83\x65\x83\x58\x83\x67 abc");
    EXPECT_EQ(platform::Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(platform::Cp932ToUtf8("\x83"), "?");  // cut character
}

TEST(Files, DirectoryCreationAndAtomicRename) {
    fixtures::TempDir dir;
    std::string deep = dir.File("a/b/c/file.txt");
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(deep));
    EXPECT_TRUE(platform::IsDirectory(dir.File("a/b/c")));
    EXPECT_FALSE(platform::PathExists(deep));
    fixtures::WriteText(dir.File("x"), "1");
    fixtures::WriteText(dir.File("y"), "2");
    ASSERT_TRUE(platform::RenameReplace(dir.File("x"), dir.File("y")));
    EXPECT_FALSE(platform::PathExists(dir.File("x")));
    EXPECT_EQ(fixtures::ReadBytes(dir.File("y")), std::vector<uint8_t>{'1'});
}

}  // namespace
