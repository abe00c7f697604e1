// Seeded damage to the catalogue text: a damaged catalogue is refused with CatalogueError and nothing
// else, and one that is accepted can be used without a crash.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Scripts/ShapesTasks.h"
#include "tests/game/Scripts/AssetSources.h"
#include "tests/support/Mutator.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using engine::testing_fuzz::Mutator;

// Everything a page asks of the catalogue.
void UseEverything(const ShapesTasks& tasks, const std::vector<std::string>& groups) {
    // Shape names come from the catalogue itself, so looking them up must not throw; an
    // out_of_range from here would escape Accepts and fail the test.
    for (const std::string& shape : tasks.GetAllShapes()) {
        for (const std::string& object : tasks.GetObjectsLikeShape(shape)) {
            EXPECT_FALSE(object.empty());
            tasks.ShapePictureName(shape, object);
            ShapesTasks::ShapePathByName("66", object);
        }
    }
    for (const std::string& object : tasks.GetAllObjects()) {
        tasks.IsThinObject(object);
        for (const std::string& group : groups) {
            // Caught per group, so one group missing from the damaged data does not skip the
            // checks of the others.
            try {
                tasks.IsAllowedAt(group, object);
            } catch (const std::out_of_range&) {
                // A group the damaged data no longer lists: documented, and the caller's to avoid.
            }
        }
    }
    tasks.GetBlackList();
    tasks.GetThinObjects();
}

// Outcome of one input: accepted, or refused with CatalogueError; any other exception fails.
bool Accepts(const std::string& text, const std::vector<std::string>& groups) {
    try {
        const ShapesTasks tasks(text);
        UseEverything(tasks, groups);
        return true;
    } catch (const CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find("Catalogue \"Shapes\""), std::string::npos) << e.what();
        return false;
    }
}

// A value of any kind, sometimes nested, sometimes huge.
Json AnyValue(Mutator& m, int depth = 0) {
    // Past depth 3 the range stops at 5, which rules out the two container cases that recurse, so
    // nesting ends.
    switch (m.Between(0, depth > 3 ? 5 : 8)) {
        case 0:
            return nullptr;
        case 1:
            return m.Between(0, 1) == 1;
        case 2:
            return m.Between(-5, 5);
        case 3:
            return 1e308;
        case 4:
            return std::string(static_cast<std::size_t>(m.Between(0, 3)), m.InterestingByte());
        case 5:
            return std::string("ball");
        case 6:
            return Json::array();
        case 7: {
            Json a = Json::array();
            for (int i = m.Between(1, 3); i > 0; --i) a.push_back(AnyValue(m, depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            o["k" + std::to_string(m.Between(0, 3))] = AnyValue(m, depth + 1);
            return o;
        }
    }
}

// Replaces, removes or adds one node somewhere in the document.
void MutateStructure(Json& node, Mutator& m) {
    // Scalars and empty containers have nothing to descend into and are replaced. A filled
    // container is replaced whole when the draw is 0, and this can hit the root as well.
    if ((!node.is_object() && !node.is_array()) || node.empty() || m.Between(0, 3) == 0) {
        node = AnyValue(m);
        return;
    }
    const std::size_t i = m.Index(node.size());
    auto it = std::next(node.begin(), static_cast<long>(i));
    // Draws 2 to 4 go one level down, so damage also reaches the inner lists. Adding a node may
    // invalidate the iterator, which is why both adding branches return without using it again.
    switch (m.Between(0, 4)) {
        case 0:
            node.erase(it);
            return;
        case 1:
            if (node.is_array()) node.push_back(AnyValue(m));
            else node["extra" + std::to_string(i)] = AnyValue(m);
            return;
        default:
            MutateStructure(*it, m);
    }
}

TEST(ShapesCatalogueFuzz, DamagedTextIsRefusedWithCatalogueErrorOrUsableAsRead) {
    const std::string good = test::ReadAssetText("data/Shapes.json");
    const Json parsed = Json::parse(good);
    std::vector<std::string> groups;
    for (const auto& [group, names] : parsed["invalidPositions"].items()) groups.push_back(group);
    // The undamaged text must pass first, or refusals of damaged texts would prove nothing.
    ASSERT_TRUE(Accepts(good, groups));

    // The fixed seed repeats the same inputs on every run. Both loops draw from this one
    // generator, so changing ByteInputs also changes the structural damage.
    Mutator mutator(5);
    constexpr int ByteInputs = 1500;
    constexpr int StructureInputs = 1500;
    int accepted = 0;
    for (int i = 0; i < ByteInputs; ++i) {
        const std::string text = mutator.Mutate(good);
        SCOPED_TRACE(text);
        accepted += Accepts(text, groups) ? 1 : 0;
        // Stops at the first bad input, whose full text is in the trace.
        if (HasFailure()) return;
    }
    for (int i = 0; i < StructureInputs; ++i) {
        // A fresh copy for each input keeps damage from piling up; each gets one to three edits.
        Json doc = parsed;
        for (int n = mutator.Between(1, 3); n > 0; --n) MutateStructure(doc, mutator);
        // By default dump throws on a string that is not valid UTF-8; the replace handler
        // substitutes such bytes, so the text still reaches the loader.
        const std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
        SCOPED_TRACE(text);
        accepted += Accepts(text, groups) ? 1 : 0;
        if (HasFailure()) return;
    }
    // The accepted count is information for the reader of the log; no check depends on it.
    std::cout << "[ info ] " << ByteInputs << " byte-damaged and " << StructureInputs
              << " structure-damaged catalogues, " << accepted << " accepted\n";
}

}  // namespace
}  // namespace game
