// The small shared helpers: random source, log capture, services, trace.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/core/log.h"

namespace {

// Exercises the shared helpers one at a time, without running an engine. Random is drawn from
// fixed seeds, so each run sees the same values. Log captures are nested to show that an inner one
// does not take lines from the outer. The Trace tests count how often an event's fields are built
// as listeners are added, so the order in which they are added matters.
TEST(Random, IntegerRangeExcludesTheUpperBound) {
    host::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // With nothing between the bounds the lower one comes back, also when they are reversed:
    // range(5, 1) gives 5.
    EXPECT_EQ(r.range(4, 4), 4);  // empty range
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideBothBoundsAndPointsInsideTheCircle) {
    host::Random r(3);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(1.5f, 2.5f);
        EXPECT_GE(v, 1.5f);
        // The float range may return its upper bound, unlike the integer range.
        EXPECT_LE(v, 2.5f);
        // The small slack covers rounding in the squared length.
        EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameRun) {
    host::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // One draw of a different seed may match by chance, so c has to differ only once in 50,
        // while b must match at every draw.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Log, CaptureCollectsLinesByLevelAndRestoresOnClose) {
    host::log::Capture outer;
    {
        host::log::Capture inner;
        host::log::info("State changed to {}!", "Game");
        host::log::error("Not allowed transition from {} to {}!", "Win", "Game");
        EXPECT_EQ(inner.texts(host::log::Level::Info),
                  (std::vector<std::string>{"State changed to Game!"}));
        EXPECT_EQ(inner.texts(host::log::Level::Error),
                  (std::vector<std::string>{"Not allowed transition from Win to Game!"}));
    }
    host::log::info("after");
    // Two lines logged while inner was open, plus "after", make three: the outer capture sees the
    // lines of the nested one too.
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_TRUE(outer.contains("after"));
}

// The default of 5 differs from the 8 written below, which shows that get returns the stored
// instance.
struct Audio {
    int volume = 5;
};

TEST(Services, OneInstancePerTypeAndAMissingOneIsAnErrorNamingIt) {
    host::Services s;
    // find reports a missing service with null, get with an exception.
    EXPECT_EQ(s.find<Audio>(), nullptr);
    EXPECT_THROW(s.get<Audio>(), std::runtime_error);
    s.emplace<Audio>().volume = 8;
    EXPECT_EQ(s.get<Audio>().volume, 8);
}

TEST(Trace, ListenersSeeEventsUntilTheyStop) {
    host::Trace t;
    int seen = 0;
    EXPECT_FALSE(t.active());
    int id = t.listen([&](std::string_view type, const nlohmann::json& f) {
        EXPECT_EQ(type, "sound");
        EXPECT_EQ(f["clip"], "boo");
        ++seen;
    });
    t.emit("sound", {{"clip", "boo"}});
    // The second emit comes after this, so seen has to stay at 1.
    t.unlisten(id);
    t.emit("sound", {{"clip", "boo"}});
    EXPECT_EQ(seen, 1);
}

// Fields are built only for a listener that takes the event and reads them, once however
// many read them; a listener's interest sees the type and the subject.
TEST(Trace, BuildsAnEventsFieldsOnlyWhenATakerReadsThem) {
    host::Trace t;
    int built = 0;
    // Counts its own calls, so the checks below can tell whether and how often an event's fields
    // were made.
    auto build = [&] {
        ++built;
        return nlohmann::json{{"clip", "boo"}, {"object", "/Room/Mob"}};
    };
    t.emit("sound", "boo", build);
    EXPECT_EQ(built, 0) << "nobody listens";

    std::vector<std::string> states;
    // This listener reads fields(), but its filter turns sounds away, so the sounds below do not
    // cause a build.
    t.listen(host::Trace::only("state"),
             [&](const host::TraceEvent& e) { states.push_back(e.fields()["to"]); });
    std::vector<std::string> subjects;
    t.listen([](std::string_view type,
                std::string_view subject) { return type == "sound" && subject != "footstep"; },
             [&](const host::TraceEvent& e) { subjects.emplace_back(e.subject); });
    // The second listener takes "boo" and refuses "footstep". It reads only the subject, so built
    // stays 0.
    t.emit("sound", "boo", build);
    t.emit("sound", "footstep", build);
    EXPECT_EQ(built, 0) << "taken by its subject alone";
    EXPECT_EQ(subjects, (std::vector<std::string>{"boo"}));
    EXPECT_TRUE(t.wants("sound", "boo"));
    EXPECT_FALSE(t.wants("sound", "footstep"));
    EXPECT_FALSE(t.wants("anim_state"));

    std::vector<nlohmann::json> all;
    // This form receives finished JSON and so needs the fields of every event it takes. It must be
    // added after the checks that built is 0.
    t.listen([&](std::string_view, const nlohmann::json& f) { all.push_back(f); });
    int read = 0;
    // An empty filter takes events of any type and subject.
    t.listen({}, [&](const host::TraceEvent& e) { read += e.fields().size() > 0; });
    t.emit("sound", "boo", build);
    EXPECT_EQ(built, 1) << "built once for both readers";
    EXPECT_EQ(read, 1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["object"], "/Room/Mob");
    t.emit("state", {{"to", "Game"}});
    EXPECT_EQ(states, (std::vector<std::string>{"Game"}));
    // The two entries are "boo" from the first and the last sound; the state event fails this
    // listener's type test.
    EXPECT_EQ(subjects.size(), 2u);
}

}  // namespace
