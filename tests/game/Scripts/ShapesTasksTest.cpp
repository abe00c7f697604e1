/*
 * Feeds small JSON catalogues to ShapesTasks and compares the lists, permitted places, picture
 * names and error messages that come out. Most tests share SampleCatalogue, and ReorderedCatalogue
 * holds the same data in another order to show which answers depend on it. Broken texts, many of
 * them assembled by Catalogue(), sit in one table that a single test runs through the constructor.
 * Two kinds of failure are kept apart: a bad catalogue or resource gives CatalogueError while
 * loading, and asking a loaded catalogue for an unlisted shape or group gives std::out_of_range.
 */
#include "game/Scripts/ShapesTasks.h"

#include "engine/core/Handle.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using Names = std::vector<std::string>;

// Shapes deliberately out of alphabetical order; "wheel" is listed under two shapes; "pencil" is thin.
constexpr const char* SampleCatalogue = R"({
  "shapes": {
    "triangle": ["pizza_slice", "tent", "wheel"],
    "circle":   ["ball", "wheel", "coin"],
    "rectangle": ["door", "pencil"]
  },
  "blackList": ["door", "tent"],
  "invalidPositions": {
    "shelf": ["ball", "tent"],
    "floor": ["coin"],
    "wall":  ["ball"],
    "table": []
  },
  "thinObjects": ["pencil"]
})";

// The same catalogue with the shapes in another order.
constexpr const char* ReorderedCatalogue = R"({
  "thinObjects": ["pencil"],
  "shapes": {
    "rectangle": ["door", "pencil"],
    "circle":   ["ball", "wheel", "coin"],
    "triangle": ["pizza_slice", "tent", "wheel"]
  },
  "invalidPositions": {
    "table": [],
    "wall":  ["ball"],
    "floor": ["coin"],
    "shelf": ["ball", "tent"]
  },
  "blackList": ["door", "tent"]
})";

// A hiding place as the position filter sees it. The filter needs PositionGroup; Name is there so
// the tests can tell results apart, and TrackedPlace below does without it.
struct Place {
    std::string Name;
    std::string PositionGroup;
};

// Keeps order and repeats, so comparing the names also checks the order of the places and how
// often each one appears.
Names NamesOf(const std::vector<Place>& places) {
    Names names;
    for (const Place& p : places) names.push_back(p.Name);
    return names;
}

TEST(ShapesTasks, ListsFollowTheOrderOfTheCatalogueText) {
    const ShapesTasks tasks(SampleCatalogue);
    // Sorted by name this would be circle, rectangle, triangle, so a container that sorts its keys
    // would fail here.
    EXPECT_THAT(tasks.GetAllShapes(), ElementsAre("triangle", "circle", "rectangle"));
    EXPECT_THAT(tasks.GetObjectsLikeShape("triangle"), ElementsAre("pizza_slice", "tent", "wheel"));
    EXPECT_THAT(tasks.GetObjectsLikeShape("circle"), ElementsAre("ball", "wheel", "coin"));
    EXPECT_THAT(tasks.GetObjectsLikeShape("rectangle"), ElementsAre("door", "pencil"));
    EXPECT_THAT(tasks.GetBlackList(), ElementsAre("door", "tent"));
    EXPECT_THAT(tasks.GetThinObjects(), ElementsAre("pencil"));
}

TEST(ShapesTasks, AllObjectsJoinTheShapeListsAndKeepAnObjectOfTwoShapesTwice) {
    const ShapesTasks tasks(SampleCatalogue);
    // The lists of 3, 3 and 2 objects give 8 names. "wheel" appears third and fifth because it
    // belongs to both triangle and circle; removing duplicates would change the result.
    EXPECT_THAT(tasks.GetAllObjects(),
                ElementsAre("pizza_slice", "tent", "wheel", "ball", "wheel", "coin", "door", "pencil"));
}

TEST(ShapesTasks, ReorderingTheShapesChangesOnlyTheShapeOrder) {
    const ShapesTasks sample(SampleCatalogue);
    const ShapesTasks reordered(ReorderedCatalogue);

    EXPECT_THAT(reordered.GetAllShapes(), ElementsAre("rectangle", "circle", "triangle"));
    // Only the order of the shapes differs between the two texts; the objects inside each shape
    // keep theirs, so the lists must match exactly.
    for (const std::string& shape : sample.GetAllShapes()) {
        SCOPED_TRACE(shape);
        EXPECT_EQ(reordered.GetObjectsLikeShape(shape), sample.GetObjectsLikeShape(shape));
    }
    EXPECT_EQ(reordered.GetBlackList(), sample.GetBlackList());
    EXPECT_EQ(reordered.GetThinObjects(), sample.GetThinObjects());
    // Sixteen pairs, including the group "table" with its empty list and the item "wheel" that no
    // group forbids.
    for (const char* group : {"shelf", "floor", "wall", "table"})
        for (const char* item : {"ball", "tent", "coin", "wheel"}) {
            SCOPED_TRACE(std::string(group) + "/" + item);
            EXPECT_EQ(reordered.IsAllowedAt(group, item), sample.IsAllowedAt(group, item));
        }
    // The joined list follows the new shape order.
    EXPECT_THAT(reordered.GetAllObjects(),
                ElementsAre("door", "pencil", "ball", "wheel", "coin", "pizza_slice", "tent", "wheel"));
}

TEST(ShapesTasks, AskingForAShapeTheCatalogueDoesNotListIsAMissingKeyError) {
    const ShapesTasks tasks(SampleCatalogue);
    EXPECT_THROW((void)tasks.GetObjectsLikeShape("hexagon"), std::out_of_range);
    // Names are matched with their case, so "Circle" does not find "circle".
    EXPECT_THROW((void)tasks.GetObjectsLikeShape("Circle"), std::out_of_range);
}

TEST(ShapesTasks, EveryListReturnedIsAFreshCopy) {
    const ShapesTasks tasks(SampleCatalogue);
    struct Case {
        const char* name;
        std::function<Names()> get;
    };
    const Case cases[] = {
        {"GetAllShapes", [&] { return tasks.GetAllShapes(); }},
        {"GetObjectsLikeShape", [&] { return tasks.GetObjectsLikeShape("circle"); }},
        {"GetAllObjects", [&] { return tasks.GetAllObjects(); }},
        {"GetThinObjects", [&] { return tasks.GetThinObjects(); }},
        {"GetBlackList", [&] { return tasks.GetBlackList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Names before = c.get();
        // The changes below call front() and erase(begin()), which are undefined on an empty
        // vector.
        ASSERT_FALSE(before.empty());

        Names reversed = c.get();
        std::reverse(reversed.begin(), reversed.end());
        // The thin list holds the single name "pencil", which reversing leaves as it was;
        // overwriting the first element makes sure that every list really changes.
        reversed.front() = "changed";
        EXPECT_EQ(c.get(), before);

        Names emptied = c.get();
        emptied.erase(emptied.begin());
        emptied.clear();
        EXPECT_EQ(c.get(), before);
    }
    // Trimming the hiding places handed out leaves the next answer whole as well.
    const std::vector<Place> places = {{"a", "table"}, {"b", "shelf"}, {"c", "floor"}};
    // No group forbids "wheel", so all three places come back. Dropping the last one from this
    // result must not shorten the next.
    std::vector<Place> allowed = tasks.GetPossiblePossitions(places, "wheel");
    allowed.pop_back();
    EXPECT_THAT(NamesOf(tasks.GetPossiblePossitions(places, "wheel")), ElementsAre("a", "b", "c"));
}

TEST(ShapesTasks, PossiblePositionsDropThePlacesWhoseGroupForbidsTheItem) {
    const ShapesTasks tasks(SampleCatalogue);
    // The groups are interleaved so that a filter that grouped or sorted the places would be
    // noticed.
    const std::vector<Place> places = {
        {"shelf-1", "shelf"}, {"floor-1", "floor"}, {"table-1", "table"},
        {"shelf-2", "shelf"}, {"wall-1", "wall"},   {"floor-2", "floor"},
    };
    struct Case {
        const char* item;
        Names expected;
    };
    // For "ball" the shelf and wall places go, which leaves floor-1, table-1 and floor-2 in their
    // given order. An item that the catalogue does not know is allowed everywhere, while an
    // unknown group is an error.
    const Case cases[] = {
        {"ball", {"floor-1", "table-1", "floor-2"}},            // forbidden in two groups
        {"tent", {"floor-1", "table-1", "wall-1", "floor-2"}},  // forbidden on shelves
        {"coin", {"shelf-1", "table-1", "shelf-2", "wall-1"}},  // forbidden on the floor
        {"wheel", {"shelf-1", "floor-1", "table-1", "shelf-2", "wall-1", "floor-2"}},  // forbidden nowhere
        {"not_in_catalogue", {"shelf-1", "floor-1", "table-1", "shelf-2", "wall-1", "floor-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_THAT(NamesOf(tasks.GetPossiblePossitions(places, c.item)), ElementsAreArray(c.expected));
    }
    // The element type is written out because a template cannot deduce it from bare braces.
    EXPECT_THAT(tasks.GetPossiblePossitions(std::vector<Place>{}, "ball"), IsEmpty());
    // Only the given places are considered, with repeats kept where they are.
    const std::vector<Place> repeated = {{"x", "wall"}, {"y", "table"}, {"x", "wall"}};
    EXPECT_THAT(NamesOf(tasks.GetPossiblePossitions(repeated, "coin")), ElementsAre("x", "y", "x"));
    EXPECT_THAT(NamesOf(tasks.GetPossiblePossitions(repeated, "ball")), ElementsAre("y"));
}

TEST(ShapesTasks, PossiblePositionsTakePlacesByPointerAndSkipEmptyOnes) {
    const ShapesTasks tasks(SampleCatalogue);
    auto shelf = std::make_shared<Place>(Place{"shelf-1", "shelf"});
    auto table = std::make_shared<Place>(Place{"table-1", "table"});
    // A null entry is skipped without an error, and the places around it keep their order.
    const std::vector<std::shared_ptr<Place>> places = {shelf, nullptr, table};

    // Shared pointers compare by address, so this also shows that the caller's own places come
    // back and not copies of them.
    EXPECT_THAT(tasks.GetPossiblePossitions(places, "ball"), ElementsAre(table));
    EXPECT_THAT(tasks.GetPossiblePossitions(places, "wheel"), ElementsAre(shelf, table));

    // Given in the opposite order, table before shelf, and returned that way; "coin" is forbidden
    // on the floor alone, so both remain.
    const std::vector<const Place*> raw = {table.get(), shelf.get()};
    EXPECT_THAT(tasks.GetPossiblePossitions(raw, "coin"), ElementsAre(table.get(), shelf.get()));
}

// Destroy() ends the tracked life while the C++ object stays in scope, so the test can hold a
// handle to a destroyed place and still use valid addresses.
struct TrackedPlace : engine::Trackable {
    explicit TrackedPlace(std::string group) : PositionGroup(std::move(group)) {}
    void Destroy() { EndLife(); }
    std::string PositionGroup;
};

TEST(ShapesTasks, PossiblePositionsTakeHandlesAndLeaveOutDestroyedPlaces) {
    const ShapesTasks tasks(SampleCatalogue);
    TrackedPlace shelf("shelf"), floor("floor"), wall("wall");
    const std::vector<engine::Handle<TrackedPlace>> places = {&shelf, &floor, &wall};
    // All three places are alive here, so the floor is missing purely because its group forbids
    // "coin".
    EXPECT_THAT(tasks.GetPossiblePossitions(places, "coin"), ElementsAre(&shelf, &wall));
    floor.Destroy();
    // "tent" is forbidden on shelves and allowed on the floor, so the floor place is left out here
    // because it was destroyed, not because of its group.
    EXPECT_THAT(tasks.GetPossiblePossitions(places, "tent"), ElementsAre(&wall));
}

TEST(ShapesTasks, APlaceWhoseGroupTheCatalogueDoesNotListIsAMissingKeyError) {
    const ShapesTasks tasks(SampleCatalogue);
    // The valid place comes first, so the error must surface even after a place has already been
    // accepted; no partial list is returned. "wheel" is forbidden nowhere, which leaves the
    // unknown group as the cause.
    const std::vector<Place> places = {{"table-1", "table"}, {"roof-1", "roof"}};
    EXPECT_THROW((void)tasks.GetPossiblePossitions(places, "wheel"), std::out_of_range);
    EXPECT_THROW((void)tasks.IsAllowedAt("roof", "wheel"), std::out_of_range);
    // An empty list in the catalogue is a known group where nothing is forbidden.
    EXPECT_TRUE(tasks.IsAllowedAt("table", "ball"));
}

TEST(ShapesTasks, PicturePathsPutTheSizeBeforePercentsAndCarryNoExtension) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The size is text placed before "_percents", so "66" and "circle" give
    // Art/Shapes/66_percents/circle. A shadow is a file of the same name in a Shadow subfolder,
    // whereas a silhouette is a suffix that the caller has already put into the name.
    const Case cases[] = {
        {ShapesTasks::ShapePathByName("66", "circle"), "Art/Shapes/66_percents/circle"},
        {ShapesTasks::ShapePathByName("100", "pizza_slice"), "Art/Shapes/100_percents/pizza_slice"},
        {ShapesTasks::ShapePathByName("66", "rectangle_thin_silhouette"),
         "Art/Shapes/66_percents/rectangle_thin_silhouette"},
        {ShapesTasks::ShadowPath("66", "circle"), "Art/Shapes/66_percents/Shadow/circle"},
        {ShapesTasks::ShadowPath("100", "star"), "Art/Shapes/100_percents/Shadow/star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(ShapesTasks, ThinObjectsTakeTheNarrowShapePictureAndItsSilhouette) {
    const ShapesTasks tasks(SampleCatalogue);
    struct Case {
        const char* shape;
        const char* object;
        const char* picture;
        const char* silhouette;
    };
    const Case cases[] = {
        {"rectangle", "pencil", "rectangle_thin", "rectangle_thin_silhouette"},
        {"rectangle", "door", "rectangle", "rectangle_silhouette"},
        {"circle", "ball", "circle", "circle_silhouette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Whether the object is thin is derived from the expected picture: "rectangle_thin" means
        // true for pencil, plain "rectangle" means false for door.
        EXPECT_EQ(tasks.IsThinObject(c.object), std::string(c.picture).ends_with("_thin"));
        const std::string picture = tasks.ShapePictureName(c.shape, c.object);
        EXPECT_EQ(picture, c.picture);
        // The silhouette name is built from the picture name, not from the shape. For pencil the
        // chain is rectangle, rectangle_thin, rectangle_thin_silhouette; starting from the shape
        // would lose the "_thin" part.
        EXPECT_EQ(ShapesTasks::SilhouetteName(picture), c.silhouette);
    }
}

// ---- malformed catalogues

std::string Catalogue(const std::string& shapes, const std::string& blackList,
                      const std::string& invalidPositions, const std::string& thinObjects) {
    // Values are pasted in as raw JSON text, so a caller can pass a wrong type or a repeated key.
    // An empty argument leaves out the whole member, while "[]" or "{}" keeps it with nothing
    // inside.
    std::string text = "{";
    auto add = [&](const char* name, const std::string& value) {
        if (value.empty()) return;  // member left out
        // A size of 1 means that only the opening brace is there. If shapes is left out, blackList
        // becomes the first member and gets no comma before it.
        if (text.size() > 1) text += ",";
        text += "\"" + std::string(name) + "\":" + value;
    };
    add("shapes", shapes);
    add("blackList", blackList);
    add("invalidPositions", invalidPositions);
    add("thinObjects", thinObjects);
    return text + "}";
}

// Valid parts for the cases below, so each assembled text differs from a good catalogue in one
// place. GoodList serves for both blackList and thinObjects, which have the same form.
const std::string GoodShapes = R"({"circle":["ball"]})";
const std::string GoodList = R"(["ball"])";
const std::string GoodGroups = R"({"shelf":["ball"]})";

// One refused text. The problem is compared as the beginning of the message, so it may stop before
// the parser's own details.
struct Malformed {
    const char* name;
    std::string text;
    const char* problem;  // the part of the message after `Catalogue "Shapes": `
};

// The truncated case keeps 30 characters, up to the comma after the shapes member, so the text
// breaks off where another member should follow. Positions in messages count from 0: in ["ball",7]
// the number is reported as [1].
std::vector<Malformed> MalformedCatalogues() {
    // The order of the checks shows in the results: "{}" lacks four members but names "shapes",
    // and a text with "blacklist" is reported for the missing "blackList" and not for the unknown
    // name.
    return {
        {"empty text", "", "not valid JSON (parse error at line 1, column 1"},
        {"not JSON", "shapes: circle", "not valid JSON (parse error at line 1, column 1"},
        {"truncated", Catalogue(GoodShapes, GoodList, GoodGroups, GoodList).substr(0, 30),
         "not valid JSON (parse error"},
        {"trailing text", Catalogue(GoodShapes, GoodList, GoodGroups, GoodList) + " {}",
         "not valid JSON (parse error"},
        {"comment", "// catalogue\n" + Catalogue(GoodShapes, GoodList, GoodGroups, GoodList),
         "not valid JSON (parse error"},
        {"top level array", "[" + GoodShapes + "]", "the top level must be an object, but it is an array"},
        {"top level string", R"("shapes")", "the top level must be an object, but it is a string"},

        {"shapes missing", Catalogue("", GoodList, GoodGroups, GoodList), R"(member "shapes" is missing)"},
        {"blackList missing", Catalogue(GoodShapes, "", GoodGroups, GoodList),
         R"(member "blackList" is missing)"},
        {"invalidPositions missing", Catalogue(GoodShapes, GoodList, "", GoodList),
         R"(member "invalidPositions" is missing)"},
        {"thinObjects missing", Catalogue(GoodShapes, GoodList, GoodGroups, ""),
         R"(member "thinObjects" is missing)"},
        {"empty object", "{}", R"(member "shapes" is missing)"},
        {"misspelt member",
         R"({"shapes":{"circle":["ball"]},"blacklist":[],"invalidPositions":{},"thinObjects":[]})",
         R"(member "blackList" is missing)"},

        {"shapes an array", Catalogue(R"([["ball"]])", GoodList, GoodGroups, GoodList),
         R"("shapes" must be an object, but it is an array)"},
        {"shapes a string", Catalogue(R"("circle")", GoodList, GoodGroups, GoodList),
         R"("shapes" must be an object, but it is a string)"},
        {"blackList an object", Catalogue(GoodShapes, R"({"ball":1})", GoodGroups, GoodList),
         R"("blackList" must be an array of strings, but it is an object)"},
        {"blackList null", Catalogue(GoodShapes, "null", GoodGroups, GoodList),
         R"("blackList" must be an array of strings, but it is null)"},
        {"invalidPositions an array", Catalogue(GoodShapes, GoodList, R"(["shelf"])", GoodList),
         R"("invalidPositions" must be an object, but it is an array)"},
        {"thinObjects a string", Catalogue(GoodShapes, GoodList, GoodGroups, R"("pencil")"),
         R"("thinObjects" must be an array of strings, but it is a string)"},
        {"thinObjects a number", Catalogue(GoodShapes, GoodList, GoodGroups, "3"),
         R"("thinObjects" must be an array of strings, but it is a number)"},

        {"shape list a string",
         Catalogue(R"({"circle":["ball"],"square":"dice"})", GoodList, GoodGroups, GoodList),
         R"("shapes"."square" must be an array of strings, but it is a string)"},
        {"object a number", Catalogue(R"({"circle":["ball",7]})", GoodList, GoodGroups, GoodList),
         R"("shapes"."circle"[1] must be a string, but it is a number)"},
        {"black-listed item an array", Catalogue(GoodShapes, R"(["ball",["coin"]])", GoodGroups, GoodList),
         R"("blackList"[1] must be a string, but it is an array)"},
        {"group list an object", Catalogue(GoodShapes, GoodList, R"({"shelf":{"ball":true}})", GoodList),
         R"("invalidPositions"."shelf" must be an array of strings, but it is an object)"},
        {"forbidden item a boolean", Catalogue(GoodShapes, GoodList, R"({"shelf":[true]})", GoodList),
         R"("invalidPositions"."shelf"[0] must be a string, but it is a boolean)"},
        {"thin object null", Catalogue(GoodShapes, GoodList, GoodGroups, R"(["pencil",null])"),
         R"("thinObjects"[1] must be a string, but it is null)"},

        {"no shapes", Catalogue("{}", GoodList, GoodGroups, GoodList), R"("shapes" lists no shapes)"},
        {"shape without objects",
         Catalogue(R"({"circle":["ball"],"star":[]})", GoodList, GoodGroups, GoodList),
         R"("shapes"."star" lists no objects)"},
        {"empty object name", Catalogue(R"({"circle":["ball",""]})", GoodList, GoodGroups, GoodList),
         R"("shapes"."circle"[1] is an empty name)"},
        {"empty shape name", Catalogue(R"({"":["ball"]})", GoodList, GoodGroups, GoodList),
         R"("shapes" has a member with an empty name)"},
        {"shape listed twice",
         Catalogue(R"({"circle":["ball"],"square":["dice"],"circle":["coin"]})", GoodList, GoodGroups,
                   GoodList),
         R"(member "circle" appears twice in one object)"},
        {"group listed twice", Catalogue(GoodShapes, GoodList, R"({"shelf":[],"shelf":["ball"]})", GoodList),
         R"(member "shelf" appears twice in one object)"},
        {"member listed twice",
         R"({"shapes":{"circle":["ball"]},"blackList":[],"blackList":[],"invalidPositions":{},"thinObjects":[]})",
         R"(member "blackList" appears twice in one object)"},
        {"unknown member",
         R"({"shapes":{"circle":["ball"]},"blackList":[],"invalidPositions":{},"thinObjects":[],"extra":1})",
         R"(unknown member "extra")"},
    };
}

TEST(ShapesTasks, AMalformedCatalogueIsReportedWithTheResourceAndTheProblem) {
    for (const Malformed& c : MalformedCatalogues()) {
        SCOPED_TRACE(c.name);
        try {
            ShapesTasks tasks(c.text);
            // ADD_FAILURE lets the loop go on, so one run reports every text that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CatalogueError& e) {
            const std::string message = e.what();
            EXPECT_THAT(message, StartsWith(std::string(R"(Catalogue "Shapes": )") + c.problem));
            // The message must be a single line without the JSON library's own "[json.exception"
            // prefix, so parser errors have to be reworded before they are passed on.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
        } catch (const std::exception& e) {
            // Handlers are tried in order, so this one gets just the exceptions that are not
            // CatalogueError, such as a library error that slipped through.
            ADD_FAILURE() << "wrong error type: " << e.what();
        }
    }
}

TEST(ShapesTasks, TheMessageNamesTheResourceItWasGiven) {
    try {
        // The second argument replaces "Shapes", the name used in messages when none is given. It
        // affects the message and is not read as a path here.
        ShapesTasks tasks("{}", "Data/OtherShapes");
        FAIL() << "accepted";
    } catch (const CatalogueError& e) {
        EXPECT_STREQ(e.what(), R"(Catalogue "Data/OtherShapes": member "shapes" is missing)");
    }
}

TEST(ShapesTasks, EmptyListsWhereTheyMeanNothingAreAccepted) {
    // An empty blackList, thinObjects or group list is a valid way to say "none", unlike an empty
    // shape or an empty set of shapes, which the loader refuses.
    const ShapesTasks tasks(
        R"({"shapes":{"circle":["ball"]},"blackList":[],"invalidPositions":{"shelf":[]},"thinObjects":[]})");
    EXPECT_THAT(tasks.GetBlackList(), IsEmpty());
    EXPECT_THAT(tasks.GetThinObjects(), IsEmpty());
    EXPECT_TRUE(tasks.IsAllowedAt("shelf", "ball"));

    const ShapesTasks noGroups(
        R"({"shapes":{"circle":["ball"]},"blackList":[],"invalidPositions":{},"thinObjects":[]})");
    // With no groups at all the catalogue still loads, but "shelf" is now unknown and throws,
    // where the empty shelf list above allowed the ball.
    EXPECT_THROW((void)noGroups.IsAllowedAt("shelf", "ball"), std::out_of_range);
}

TEST(ShapesTasks, DeeplyNestedTextIsRejectedWithoutRunningOutOfStack) {
    // The brackets are balanced, so depth is what the parser has to object to. The three texts put
    // it at the top level, inside a shape, and in 50000 nested objects.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepMember =
        R"({"shapes":{"circle":)" + nested + R"(},"blackList":[],"invalidPositions":{},"thinObjects":[]})";
    std::string deepObjects;
    for (int i = 0; i < 50000; ++i) deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(50000, '}');
    for (const std::string* text : std::vector<const std::string*>{&nested, &deepMember, &deepObjects}) {
        try {
            ShapesTasks tasks(*text);
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            // The limit itself is left open, but the refusal must come from the depth check and
            // not from a later complaint about a wrong type.
            EXPECT_THAT(e.what(), HasSubstr("nested deeper than"));
        }
    }
}

// ---- reading the resource

TEST(ShapesTasks, FromResourceReadsTheShapesTextResource) {
    std::vector<std::string> asked;
    const ShapesTasks tasks =
        ShapesTasks::FromResource([&](std::string_view name) -> std::optional<std::string> {
            // Stores a std::string built from the view, so the record stays valid after the reader
            // returns.
            asked.emplace_back(name);
            return SampleCatalogue;
        });
    // Exactly one read, under the default resource name; a second request would add another entry
    // and fail.
    EXPECT_THAT(asked, ElementsAre("Shapes"));
    EXPECT_THAT(tasks.GetAllShapes(), ElementsAre("triangle", "circle", "rectangle"));
}

TEST(ShapesTasks, FromResourceReportsEveryWayOfFailingAsACatalogueError) {
    struct Case {
        const char* name;
        ShapesTasks::TextResourceReader reader;
        const char* message;
    };
    // An empty optional means that the resource does not exist, and an exception from the reader
    // is wrapped with its text in parentheses. A null reader must be reported instead of being
    // called.
    const Case cases[] = {
        {"missing", [](std::string_view) { return std::optional<std::string>{}; },
         R"(Catalogue "Shapes": the resource is missing)"},
        {"reader fails",
         [](std::string_view) -> std::optional<std::string> { throw std::runtime_error("disk on fire"); },
         R"(Catalogue "Shapes": the resource could not be read (disk on fire))"},
        {"no reader", nullptr, R"(Catalogue "Shapes": no resource reader was given)"},
        {"not JSON", [](std::string_view) { return std::optional<std::string>{"<shapes/>"}; },
         R"(Catalogue "Shapes": not valid JSON (parse error at line 1, column 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ShapesTasks::FromResource(c.reader);
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            // Compared as a beginning because the parser's message goes on after the column
            // number.
            EXPECT_THAT(e.what(), StartsWith(c.message));
        }
    }
}

}  // namespace
}  // namespace game
