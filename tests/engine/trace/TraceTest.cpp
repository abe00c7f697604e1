/*
 * Checks the trace channel: listeners register with a token, Emit calls them in order of
 * registration, and tracing counts as enabled while at least one listener exists. Field values are
 * turned into JSON when a field is built. The listeners are shared by the whole process, so each
 * test removes its own, and the disabled checks depend on that.
 */
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Trace;
using engine::TraceEvent;
using engine::TraceField;

// Listens for as long as it lives.
struct Listening {
    // Declared before token, because members are built in that order and the list must exist by
    // the time the listener is registered.
    std::vector<TraceEvent> events;
    int token;
    // The listener holds this, so the object has to stay in place until the destructor removes the
    // token.
    Listening() : token(Trace::AddListener([this](const TraceEvent& e) { events.push_back(e); })) {}
    ~Listening() { Trace::RemoveListener(token); }
};

TEST(Trace, IsDisabledAndSilentWithoutListeners) {
    EXPECT_FALSE(Trace::IsEnabled());
    Trace::Emit("page", {{"page", "StartMenu"}});  // nobody hears it; must simply do nothing
    {
        Listening l;
        EXPECT_TRUE(Trace::IsEnabled());
        EXPECT_TRUE(l.events.empty()) << "an event emitted before listening must not arrive later";
    }
    EXPECT_FALSE(Trace::IsEnabled());
}

TEST(Trace, ListenersHearNameAndFieldsInOrder) {
    Listening first;
    std::vector<std::string> order;
    const int second = Trace::AddListener([&](const TraceEvent&) { order.push_back("second"); });
    const int third = Trace::AddListener([&](const TraceEvent&) { order.push_back("third"); });
    Trace::Emit("navigate", {{"from", "StartMenu"}, {"to", "SelectGame"}, {"dropped", false}});
    Trace::RemoveListener(second);
    Trace::RemoveListener(third);

    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(first.events[0].name, "navigate");
    // The result is only the members, without the braces around them, and they keep the order in
    // which the fields were given.
    EXPECT_EQ(engine::TraceMembersJson(first.events[0].fields),
              R"("from":"StartMenu","to":"SelectGame","dropped":false)");
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third"}));
}

TEST(Trace, FieldValuesBecomeJson) {
    struct Case {
        const char* what;
        TraceField field;
        const char* json;
    };
    // The JSON type follows the C++ type of the value. A null const char* is still text and
    // becomes an empty string, while a plain nullptr becomes null. NaN has no JSON form and
    // becomes null too. Json passes its text through unquoted.
    const Case cases[] = {
        {"text", {"k", "plain"}, R"("plain")"},
        {"text with quotes, backslash and a line break", {"k", std::string("a\"b\\c\nd")}, R"("a\"b\\c\nd")"},
        {"null text pointer", {"k", static_cast<const char*>(nullptr)}, R"("")"},
        {"true", {"k", true}, "true"},
        {"false", {"k", false}, "false"},
        {"int", {"k", -42}, "-42"},
        {"long long", {"k", 9000000000LL}, "9000000000"},
        {"size_t", {"k", std::size_t{7}}, "7"},
        {"double", {"k", 0.25}, "0.25"},
        {"float", {"k", 1.5f}, "1.5"},
        {"not a number", {"k", std::numeric_limits<double>::quiet_NaN()}, "null"},
        {"null", {"k", nullptr}, "null"},
        {"raw json", TraceField::Json("k", "[1,2]"), "[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.field.key, "k");
        EXPECT_EQ(c.field.json, c.json);
    }
}

TEST(Trace, ListenerChangesDuringAnEventCountFromTheNextOne) {
    std::vector<std::string> heard;
    int late = 0;
    int self = 0;
    // The listener reads self by reference, because the token is known only after AddListener
    // returns; Emit comes later, so it is set by then.
    self = Trace::AddListener([&](const TraceEvent& e) {
        heard.push_back("self:" + e.name);
        // Adds the second listener only once, with 0 meaning that it is not registered yet.
        if (late == 0)
            late = Trace::AddListener([&](const TraceEvent& e2) { heard.push_back("late:" + e2.name); });
        Trace::RemoveListener(self);
    });
    // During "one" the first listener adds the other and removes itself. The new one must not hear
    // the event already under way, so "one" reaches only the first and "two" only the second.
    Trace::Emit("one");
    Trace::Emit("two");
    Trace::RemoveListener(late);
    EXPECT_EQ(heard, (std::vector<std::string>{"self:one", "late:two"}));
    EXPECT_FALSE(Trace::IsEnabled());
}

TEST(Trace, MembersOfNoFieldsAreEmpty) {
    EXPECT_EQ(engine::TraceMembersJson({}), "");
}

}  // namespace
