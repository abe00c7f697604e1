#include "engine/platform/ProcessLauncher.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads everything a child writes into a named pipe, until it closes the pipe. The wait is for a real
// process, bounded so that a child that never opens the pipe fails the test instead of hanging it.
std::string ReadUntilClosed(const std::string& fifo, bool& complete) {
    complete = false;
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return {};
    std::string data;
    bool sawWriter = false;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            sawWriter = true;
            data.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 && (sawWriter || (p.revents & POLLHUP) != 0)) {
            complete = true;
            break;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return data;
}

class ProcessLauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = _temp.Path();
        _fifo = (_dir / "out").string();
        ASSERT_EQ(::mkfifo(_fifo.c_str(), 0600), 0);
    }

    testsupport::TempFolder _temp{"launch-test"};
    fs::path _dir;
    std::string _fifo;
};

TEST_F(ProcessLauncherTest, ArgumentsArriveVerbatimWithoutAShell) {
    const std::string tricky = "https://example.com/a;b|c&d$(touch pwned)`touch pwned2`'\"* $HOME\\n";
    // The child prints its own arguments, each followed by a NUL, into the pipe. The script is
    // the child's own code; the tricky text only ever travels as an argument.
    std::string error;
    ASSERT_TRUE(ProcessLauncher::LaunchDetached(
        {"sh", "-c", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0\"", _fifo, tricky, "two words",
         ""},
        error))
        << error;
    bool complete = false;
    const std::string out = ReadUntilClosed(_fifo, complete);
    ASSERT_TRUE(complete);
    EXPECT_EQ(out, tricky + std::string(1, '\0') + "two words" + std::string(1, '\0') + std::string(1, '\0'));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(_dir / "pwned"));
}

TEST_F(ProcessLauncherTest, ChildReadsNothingFromOurStandardInput) {
    std::string error;
    ASSERT_TRUE(ProcessLauncher::LaunchDetached({"sh", "-c", "wc -c > \"$0\"", _fifo}, error)) << error;
    bool complete = false;
    const std::string out = ReadUntilClosed(_fifo, complete);
    ASSERT_TRUE(complete);
    EXPECT_EQ(std::stoi(out), 0);
}

TEST_F(ProcessLauncherTest, UnknownProgramIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(ProcessLauncher::LaunchDetached({"no-such-program-for-shapes-tests"}, error));
    EXPECT_EQ(error, "cannot start \"no-such-program-for-shapes-tests\": No such file or directory");
    EXPECT_FALSE(ProcessLauncher::LaunchDetached({}, error));
    EXPECT_EQ(error, "no program given");
}

}  // namespace
}  // namespace engine
