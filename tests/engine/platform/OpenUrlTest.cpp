/*
 * Tests which links Application::OpenURL hands to the desktop opener and what it logs. The fixture
 * swaps the launcher for a recorder, so no program starts and the argument list can be compared
 * exactly. Accepted links must arrive unchanged; refused ones must yield a reason, one warning and
 * no call. The last two tests cover an opener that fails and the real launcher when its program
 * cannot be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/support/ScopedEnv.h"

namespace engine {
namespace {

// The recorder reports success, so a false result from OpenURL in the tests that keep it comes
// from the link check. It captures this, so TearDown has to reset Application before the fixture
// is destroyed.
class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
            _calls.push_back(argv);
            return true;
        });
    }
    void TearDown() override { Application::ResetForTests(); }

    // One argument list per opener call, in call order.
    std::vector<std::vector<std::string>> _calls;
};

TEST_F(OpenUrlTest, AllowedLinksGoVerbatimAsOneArgumentToTheOpener) {
    const std::string allowed[] = {
        "https://example.com",
        "http://example.com/path?q=1#top",
        "HTTPS://EXAMPLE.COM/",
        "market://details?id=com.example.shapes",
        "market://search?q=pub:Example%20Kids%20Games",
        "amzn://apps/android?p=com.example.shapes&showAll=1",
        "https://example.com:8443/a/b?x=1&y=2,3#frag",
        "https://example.com/%C3%A9t%C3%A9%24%28id%29",
        "http://127.0.0.1:80/~user/[1]@x!*+=",
    };
    for (const std::string& url : allowed) {
        SCOPED_TRACE(url);
        // Cleared for each link so that the count below is for this link alone. It stays at 1
        // although IsOpenableUrl ran too, so the check by itself opens nothing.
        _calls.clear();
        LogCapture log;
        EXPECT_TRUE(Application::IsOpenableUrl(url));
        EXPECT_TRUE(Application::OpenURL(url));
        ASSERT_EQ(_calls.size(), 1u);
        // The link is one separate argument and not part of a command string, so characters such
        // as & and ? need no quoting. The uppercase link also arrives in its original case,
        // although its scheme is matched without regard to case.
        EXPECT_EQ(_calls[0], (std::vector<std::string>{"xdg-open", url}));
        EXPECT_EQ(log.Count("Application.OpenURL: opening \"" + url + "\"."), 1);
    }
}

TEST_F(OpenUrlTest, OtherLinksAreRefusedWithALogLineAndNeverReachTheOpener) {
    struct Case {
        // A std::string and not a C string, because one case holds a zero byte: its explicit
        // length of 25 is 20 for the prefix, 1 for the zero and 4 for ".exe".
        std::string url;
        const char* reasonPart;
    };
    const Case refused[] = {
        {"javascript:alert(1)", "scheme \"javascript\" is not allowed"},
        {"JavaScript://comment%0Aalert(1)", "scheme \"javascript\" is not allowed"},
        {"file:///etc/passwd", "scheme \"file\" is not allowed"},
        {"ftp://example.com/file", "scheme \"ftp\" is not allowed"},
        {"mailto:someone@example.com", "scheme \"mailto\" is not allowed"},
        {"data:text/html,<script>alert(1)</script>", "scheme \"data\" is not allowed"},
        {"intent://scan/#Intent;scheme=zxing;end", "scheme \"intent\" is not allowed"},
        {"tel:+123456", "scheme \"tel\" is not allowed"},
        {"smb://host/share", "scheme \"smb\" is not allowed"},
        {"itms-apps://itunes.example.com/app/id1", "scheme \"itms-apps\" is not allowed"},
        {"", "no scheme"},
        {"example.com", "no scheme"},
        {"//example.com/path", "no scheme"},
        {"/usr/bin/xterm", "no scheme"},
        {"-e https://example.com", "no scheme"},
        {"--help", "no scheme"},
        {" https://example.com", "no scheme"},
        {"1http://example.com", "no scheme"},
        {"https:example.com", "must start with \"https://\""},
        {"market:details?id=x", "must start with \"market://\""},
        {"https://", "names no host"},
        {"https:///etc/passwd", "names no host"},
        {"http://?q=1", "names no host"},
        {"https://example.com/\nSecond-Line: x", "control character"},
        {"https://example.com/\r", "control character"},
        {std::string("https://example.com/\0.exe", 25), "control character"},
        {"https://example.com/\x1b[31m", "control character"},
        {"https://example.com/" + std::string(Application::MaximumUrlLength, 'a'), "longer than"},
        // Well-formed links only: what a shell or another program could read as more than a link is
        // refused, even though no shell ever sees it.
        {"market://search?q=pub:Example Kids Games", "byte 29 must be percent-encoded"},
        {"https://example.com/$(rm -rf ~)", "byte 20 must be percent-encoded"},
        {"https://example.com/a;b", "byte 21 must be percent-encoded"},
        {"https://example.com/a\\b", "byte 21 must be percent-encoded"},
        {"https://example.com/`id`", "must be percent-encoded"},
        {"https://example.com/'\"<>", "must be percent-encoded"},
        {"https://example.com/a|b", "must be percent-encoded"},
        {"https://example.com/\xC3\xA9t\xC3\xA9", "byte 20 must be percent-encoded"},
        {"https://example.com/\xff", "must be percent-encoded"},
        {"https://example.com/%", "not followed by two hex digits"},
        {"https://example.com/%4g", "not followed by two hex digits"},
        {"https://exa mple.com/", "not a host name"},
        {"https://example.com;id/", "not a host name"},
        {"https://user@example.com/", "not a host name"},
        {"https://\xC3\xA9xample.com/", "not a host name"},
        {"https://-x.com/", "not a host name"},
        {"https://a..b/", "not a host name"},
        {"https://example.com:/", "not a host name"},
        {"https://example.com:99999999/", "not a host name"},
        {"https://[::1]/", "not a host name"},
    };
    for (const Case& c : refused) {
        // Cut to 80 characters, or the overlong link would flood the trace.
        SCOPED_TRACE(c.url.substr(0, 80));
        LogCapture log;
        std::string reason;
        EXPECT_FALSE(Application::IsOpenableUrl(c.url, &reason));
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
        EXPECT_FALSE(Application::OpenURL(c.url));
        // Exactly one line after both calls, so IsOpenableUrl reports through its reason only and
        // the logging is left to OpenURL.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        const std::string& line = log.Lines()[0].text;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(line.rfind("Application.OpenURL: refused \"", 0), 0u) << line;
        // The log must carry the same reason that IsOpenableUrl returned, so the two cannot drift
        // apart.
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        // The quoted link cannot break the log line.
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos);
    }
    // Checked once after the loop, as the recorder is never cleared here and a single call for any
    // case would show.
    EXPECT_TRUE(_calls.empty());
}

TEST_F(OpenUrlTest, OpenerFailureIsReportedAsNotOpened) {
    // Replaces the fixture's recorder; the link itself is acceptable, so the false result can only
    // come from the opener.
    Application::SetUrlOpener([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(OpenUrlTest, MissingDesktopOpenerIsLoggedNotFatal) {
    // The real launcher, with a PATH on which no opener can be found: nothing is started.
    Application::SetUrlOpener({});
    testing_env::ScopedEnv path("PATH", ::testing::TempDir() + "/no-such-folder");
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    // The notice that the link is being opened comes before the launch attempt, so the error is
    // the second line. Its ending is the system's text for ENOENT.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text,
              "Application.OpenURL: cannot start \"xdg-open\": No such file or directory.");
}

}  // namespace
}  // namespace engine
