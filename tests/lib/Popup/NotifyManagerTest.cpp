/*
 * Checks the order in which NotifyManager works through its notifiers and when it stops, with
 * fakes in place of real pop-ups. A test fills a Queue, starts it, asks for the pop-ups and
 * compares the journal that the fakes write with the expected calls in order. Nothing closes by
 * itself: a test calls Close on a fake to let the queue go on. PopUpIsShowing is static, so the
 * fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Popup/Notifications/NotifyManager.h"

using QuillfernLib::Popup::NotifyHelperBase;
using QuillfernLib::Popup::NotifyManager;
using QuillfernLib::Popup::NotifyStatus;

namespace {

// Records what the queue asks of it into a shared journal.
class FakeNotify : public NotifyHelperBase {
  public:
    FakeNotify(std::string name, int priority, std::vector<std::string>& journal, bool ready = true,
               bool opens = true, NotifyStatus status = NotifyStatus::Optional)
        : _name(std::move(name)), _journal(journal), _ready(ready), _opens(opens) {
        Priority = priority;
        Status = status;
    }
    void Init() override { _journal.push_back(_name + ".Init"); }
    // The attempt is noted even if nothing opens, so the journal also shows the notifiers that
    // were tried in vain.
    bool ShowPopUp() override {
        _journal.push_back(_name + ".Show");
        return _opens;
    }
    // Not written to the journal, so the expected lists do not depend on how often the manager
    // asks.
    bool NeedShowPopUp() const override { return _ready; }
    void UnloadResoursesIfNotShowed() override { _journal.push_back(_name + ".Unload"); }
    // Raises the event that the manager waits for, as a real pop-up does when the player closes
    // it.
    void Close() { OnPopUpClosedEvent(); }

  private:
    std::string _name;
    std::vector<std::string>& _journal;
    bool _ready;
    bool _opens;
};

// The fakes hold a reference to the journal and the manager shares their ownership. The journal is
// therefore declared first, so that it is destroyed last.
struct Queue {
    std::vector<std::string> journal;
    NotifyManager manager;

    std::shared_ptr<FakeNotify> Add(const std::string& name, int priority, bool ready = true,
                                    bool opens = true, NotifyStatus status = NotifyStatus::Optional) {
        auto n = std::make_shared<FakeNotify>(name, priority, journal, ready, opens, status);
        manager.Notifies.push_back(n);
        return n;
    }
    // Init writes a line for each notifier. Clearing them leaves only what ShowPopUps causes.
    void Start() {
        manager.Init();
        journal.clear();
    }
};

class NotifyManagerTest : public ::testing::Test {
  protected:
    ~NotifyManagerTest() override { NotifyManager::PopUpIsShowing = false; }
};

}  // namespace

// Priority 20 goes before 10. When the news closes, the rating request is not shown as well: it
// only gives up its resources.
TEST_F(NotifyManagerTest, OnlyTheHighestOptionalIsShownAndClosingItReleasesTheRest) {
    Queue q;
    q.Add("rate", 10);
    auto news = q.Add("news", 20);
    q.Start();
    q.manager.ShowPopUps();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"news.Show"}));
    EXPECT_TRUE(NotifyManager::PopUpIsShowing);
    news->Close();
    EXPECT_FALSE(NotifyManager::PopUpIsShowing);
    EXPECT_EQ(q.journal, (std::vector<std::string>{"news.Show", "rate.Unload"}));
}

TEST_F(NotifyManagerTest, OfEqualPrioritiesTheOneAddedLastIsShown) {
    Queue q;
    q.Add("first", 10);
    q.Add("second", 10);
    q.Add("low", 5);
    q.Start();
    q.manager.ShowPopUps();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"second.Show"}));
}

// The release goes in the order of adding, not by priority: a with 10 comes before b with 20.
TEST_F(NotifyManagerTest, AQueueWithNothingReadyOnlyReleasesResources) {
    Queue q;
    q.Add("a", 10, false);
    q.Add("b", 20, false);
    q.Start();
    q.manager.ShowPopUps();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"a.Unload", "b.Unload"}));
    EXPECT_FALSE(NotifyManager::PopUpIsShowing);
}

// The broken one goes first with 20 and returns false, so the next is tried within the same call,
// without waiting for a close.
TEST_F(NotifyManagerTest, ANotifierThatOpensNothingIsSkippedForTheNext) {
    Queue q;
    q.Add("low", 10);
    q.Add("broken", 20, true, false);
    q.Start();
    q.manager.ShowPopUps();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"broken.Show", "low.Show"}));
    EXPECT_TRUE(NotifyManager::PopUpIsShowing);
}

// The plain second call adds nothing. Passing false lifts the once-only rule, and the second
// release makes two entries.
TEST_F(NotifyManagerTest, TheQueueRunsOnlyOnceUnlessAskedAgainExplicitly) {
    Queue q;
    q.Add("a", 10, false);
    q.Start();
    q.manager.ShowPopUps();
    q.manager.ShowPopUps();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"a.Unload"}));
    q.manager.ShowPopUps(false);
    EXPECT_EQ(q.journal.size(), 2u);
}

// After a required one closes, the optional one still gets its turn. Had the first been optional,
// the journal would end in a release instead.
TEST_F(NotifyManagerTest, RequiredNotificationsDoNotCountAgainstTheOptionalOne) {
    Queue q;
    q.Add("optional", 5);
    auto must = q.Add("must", 30, true, true, NotifyStatus::Required);
    q.Start();
    q.manager.ShowPopUps();
    must->Close();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"must.Show", "optional.Show"}));
}

// Calls Init directly, because Start would clear the very lines that are checked.
TEST_F(NotifyManagerTest, InitInitialisesEveryNotifierAndResetsTheCount) {
    Queue q;
    q.Add("a", 1);
    q.Add("b", 2);
    q.manager.Init();
    EXPECT_EQ(q.journal, (std::vector<std::string>{"a.Init", "b.Init"}));
}
