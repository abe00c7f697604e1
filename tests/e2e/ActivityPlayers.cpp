/*
 * Plays whole activities the way a child would, by sending text commands to a driver and reading
 * the game's state from its JSON answers. A player asks what is on screen, taps or drags, and
 * waits for the animation before it asks again, since the game ignores input that comes too early.
 * Each PlayToTheEnd repeats this for one activity and then expects the Rewards page. PlayActivity
 * chooses the player by page name. Problems are recorded as test failures, so the code has to run
 * inside a running test.
 */
#include "tests/e2e/ActivityPlayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"

namespace e2e {

using json = PlayerJson;

// --- driver access

void Player::Run(const std::string& line) const {
    // A refused command is recorded with its text and the full answer, but play goes on; callers
    // that must stop check for that themselves.
    const json a = Command(line);
    EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
}

// Use this where the field has to be readable, because a refused read counts as a test failure.
// Polling code that may meet a state without the object calls Command directly instead.
json Player::Get(const std::string& target, const std::string& field) const {
    const json a = Command("get " + target + " " + field);
    EXPECT_EQ(a["ok"], true) << target << " " << field << " -> " << a.dump();
    return a["value"];
}

json Player::Screen(const std::string& target) const {
    return Command("pos " + target)["screen"];
}

std::string Player::Point(const json& p) {
    return std::to_string(p[0].get<double>()) + " " + std::to_string(p[1].get<double>());
}

double Player::Now() const {
    // Waiting for zero seconds is a way to get the driver's time from the answer without asking it
    // to move on.
    return Command("wait 0")["t"].get<double>();
}

bool Player::PageActive(const std::string& page) const {
    const json found = Command("find " + page);
    for (const json& o : found["objects"]) {
        // The search can return objects of the same name elsewhere in the tree, so only the one
        // directly under Root counts. A page that is not found is reported as inactive.
        if (o["path"] == "Root/" + page) return o["active"].get<bool>();
    }
    return false;
}

bool Player::WaitForPage(const std::string& page, double seconds, double step) const {
    // The page is checked before the first wait, so one that is already open costs no time. With
    // 40 seconds and a step of 0.5 it is checked 81 times, from 0 to 40 inclusive. The step must
    // be above zero or the loop would not end.
    for (double waited = 0; waited <= seconds; waited += step) {
        if (PageActive(page)) return true;
        Run("wait " + std::to_string(step));
    }
    return false;
}

const std::vector<Player::ShapeObjects>& Player::Catalogue() {
    // The file is read once, on the first call, and kept for the rest of the process, so the
    // resource root must be set before then. A missing or broken file gives an empty list, and
    // that is kept as well.
    static const auto catalogue = [] {
        std::vector<ShapeObjects> out;
        std::ifstream file(std::filesystem::path(engine::Resources::Root()) / "Shapes.json");
        const json shapes = json::parse(file, nullptr, false);
        if (shapes.is_discarded() || !shapes.contains("shapes")) return out;
        for (const auto& [shape, objects] : shapes["shapes"].items()) {
            out.emplace_back(shape, std::vector<std::string>{});
            for (const auto& o : objects) out.back().second.push_back(o.get<std::string>());
        }
        return out;
    }();
    return catalogue;
}

// --- learn

std::vector<LearnPlayer::Piece> LearnPlayer::PiecesOnScreen() const {
    std::vector<Piece> pieces;
    const json found = Command("find LearnGame/Stage/Shapes/Shape*");
    for (const json& object : found["objects"]) {
        if (!object["active"].get<bool>()) continue;
        const auto& components = object["components"];
        // The name pattern alone is not enough: an object counts as a piece only if it carries the
        // Shape component.
        if (std::find(components.begin(), components.end(), "Shape") == components.end()) continue;
        const int id = object["id"].get<int>();
        const json at = Screen("#" + std::to_string(id));
        pieces.push_back({id, at[0].get<double>(), at[1].get<double>()});
    }
    // The pieces are ordered from left to right, so the last one is the rightmost; PlayToTheEnd
    // depends on that.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
    return pieces;
}

std::string LearnPlayer::CurrentBox() const {
    const json box = Command("get @LearnGame LearnGamePage.CurrentBox")["value"];
    // When no box is current the value is not an object, and the empty string stands for "none".
    return box.is_object() && box.contains("object") ? box["object"].get<std::string>() : std::string();
}

bool LearnPlayer::BoxReady(const std::string& box) const {
    // The empty path is ruled out first, so no command is sent without a target. A box that is
    // empty but still in its animation is not ready. The misspelt field name is part of the
    // command and must match the game's own spelling.
    return !box.empty() && Command("get @" + box + " Box.IsEmpty")["value"] == true &&
           Command("get @" + box + " Box.IsAnimatoinStarted")["value"] == false;
}

std::string LearnPlayer::WaitForEmptyBox(double seconds) const {
    for (double waited = 0; waited < seconds; waited += 0.25) {
        // The box is asked for again in each round, because the current one can change while time
        // passes.
        const std::string box = CurrentBox();
        if (BoxReady(box)) return box;
        Run("wait 0.25");
    }
    ADD_FAILURE() << "no empty box came";
    // The failure is already recorded here; the empty path tells the caller to stop.
    return {};
}

void LearnPlayer::DragIntoBox(const Piece& piece, const std::string& box) const {
    const json at = Screen("@" + box);
    Run("drag " + std::to_string(piece.x) + " " + std::to_string(piece.y) + " " + Point(at) + " 0.8");
}

void LearnPlayer::SwipeLever() const {
    const json at = Screen("@LearnGame/Stage/Robot/Lever");
    const double x = at[0].get<double>(), y = at[1].get<double>();
    // The stroke runs through the lever at constant x, from 80 past its y to 100 before it: for y
    // = 500 it goes from 580 to 400.
    Run("drag " + std::to_string(x) + " " + std::to_string(y + 80) + " " + std::to_string(x) + " " +
        std::to_string(y - 100) + " 0.25");
}

void LearnPlayer::PlayToTheEnd() const {
    Run("wait 4.3");  // the row of shapes rides in
    // The limit of 30 turns ends the loop even if a drag never lands; the check after it then
    // reports the pieces that are left.
    for (int turn = 0; turn < 30; ++turn) {
        const std::string box = WaitForEmptyBox();
        const std::vector<Piece> pieces = PiecesOnScreen();
        if (box.empty() || pieces.empty()) break;
        // Takes the rightmost piece of the row. The position was read in this same turn, after the
        // wait for the box, so it is where the piece stands now.
        DragIntoBox(pieces.back(), box);
        Run("wait 0.4");
        SwipeLever();
        Run("wait 0.6");
        // Leaves before another turn starts, since WaitForEmptyBox would record a failure if no
        // further box came after the last piece.
        if (PiecesOnScreen().empty()) break;
    }
    EXPECT_TRUE(PiecesOnScreen().empty()) << "every shape went into a box";
    EXPECT_TRUE(WaitForPage("Rewards", 40, 0.5)) << "the rewards room came after the last box";
}

// --- sort

std::string SortPlayer::BottomCabin() const {
    const int index = Get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin").get<int>();
    // The index is wrapped to the number of cabins, so an index equal to kCabins means cabin 0
    // again.
    return "@Cabin" + std::to_string(index % kCabins);
}

std::map<std::string, std::string> SortPlayer::ObjectsOnGround() const {
    std::map<std::string, std::string> out;
    const json found = Command("find SortGame/Answers/ItemAnswer");
    for (const json& o : found["objects"]) {
        if (!o["active"].get<bool>()) continue;
        const std::string id = "#" + std::to_string(o["id"].get<int>());
        // Keyed by shape, so two objects of one shape would share an entry. That is why a size of
        // four in LoadBottomCabin also proves four different shapes.
        out[Get(id, "ItemAnswer.ShapeName").get<std::string>()] = id;
    }
    return out;
}

void SortPlayer::LoadBottomCabin() const {
    // The index is noted before the drag; the loop below recognises the turn of the wheel by its
    // change.
    const int index = Get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin").get<int>();
    const std::string cabin = BottomCabin();
    const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
    const auto objects = ObjectsOnGround();
    EXPECT_EQ(objects.size(), 4u) << "four objects of four shapes";
    // Without this check, at() would throw for a missing shape and end the test with less to go
    // on.
    if (!objects.contains(shape)) {
        ADD_FAILURE() << "no object has the bottom cabin's shape " << shape;
        return;
    }
    Run("drag " + Point(Screen(objects.at(shape))) + " " + Point(Screen(cabin + "/Box")) + " 0.5");
    EXPECT_EQ(Get(cabin, "Cabin.IsFull"), true) << cabin;
    // The drop, the praise, then the turn; after the last cabin the wheel stays.
    for (int i = 0; i < 20; ++i) {
        // The loop allows at most 20 waits of half a second, so a wheel that never turns costs 10
        // seconds and does not hang the test.
        if (Get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin").get<int>() != index) break;
        if (Get("@SortGame", "SortGamePage.IsGameFinished") == true) break;
        Run("wait 0.5");
    }
    Run("wait 0.3");
}

void SortPlayer::PlayToTheEnd() const {
    Run("wait 4");  // the wheel turns its first cabin down while the intro plays
    for (int i = 0; i < kCabins && Get("@SortGame", "SortGamePage.IsGameFinished") != true; ++i) {
        SCOPED_TRACE(i);
        LoadBottomCabin();
        // HasFailure covers the whole running test, so an earlier failure stops play after this
        // cabin too. Going on would only add follow-up failures.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(Get("@SortGame", "SortGamePage.IsGameFinished"), true);
    EXPECT_TRUE(WaitForPage("Rewards", 12)) << "the rewards room came after the last cabin";
}

// --- identify

int IdentifyPlayer::Index() const {
    return Get("@IdentifyGame/Train", "Train.IndexCurrentWagon").get<int>();
}

bool IdentifyPlayer::Moving() const {
    return Get("@IdentifyGame/Train", "Train.IsAnimationStarted").get<bool>();
}

void IdentifyPlayer::WaitUntilStopped() const {
    // Polls for at most 6 seconds, 60 waits of 0.1, and the expectation after it reports a train
    // that is still moving.
    for (int i = 0; i < 60 && Moving(); ++i) Run("wait 0.1");
    EXPECT_FALSE(Moving());
}

std::string IdentifyPlayer::CurrentObject() const {
    // The index is negative until the first wagon has come in; wagon 0 is asked for in that case.
    const int index = std::max(Index(), 0);
    return Get("@IdentifyGame/Wagon:" + std::to_string(index), "Wagon.ObjectName").get<std::string>();
}

std::string IdentifyPlayer::ShapeOf(const std::string& object) {
    for (const auto& [shape, objects] : Catalogue()) {
        // The first shape that lists the object wins. An object missing from the catalogue gives
        // an empty name, for which there is no button to tap.
        if (std::find(objects.begin(), objects.end(), object) != objects.end()) return shape;
    }
    return {};
}

std::string IdentifyPlayer::AnotherShape(const std::string& shape) {
    for (const auto& [other, objects] : Catalogue()) {
        // Gives the first shape in the catalogue that differs, which makes it the same choice on
        // every run. It is empty if there is no other shape.
        if (other != shape) return other;
    }
    return {};
}

void IdentifyPlayer::TapShape(const std::string& shape) const {
    Run("tap @IdentifyGame/ShapeButtons/" + shape);
}

void IdentifyPlayer::AnswerRightly() const {
    // The train has to stand still before the object is read, or the answer could belong to a
    // wagon that is just being replaced.
    WaitUntilStopped();
    TapShape(ShapeOf(CurrentObject()));
}

void IdentifyPlayer::PlayToTheEnd() const {
    // The first wagon rolls in after a pause.
    for (int i = 0; i < 40 && Index() < 0; ++i) Run("wait 0.1");
    for (int wagon = 0; wagon < kWagons; ++wagon) {
        SCOPED_TRACE(wagon);
        AnswerRightly();
    }
    // One mark per wagon shows that every tap was taken as a right answer, before the change of
    // page is awaited.
    EXPECT_EQ(Get("@IdentifyGame/ProgressBar", "ProgressBar.ItemsAlreadyMarked"), kWagons);
    EXPECT_TRUE(WaitForPage("Rewards", 12)) << "the rewards room came after the last wagon";
}

// --- find

bool FindPlayer::IsPlace(const json& object) {
    for (const json& c : object["components"]) {
        // The component name is compared as the game spells it, so the spelling must not be
        // corrected here alone.
        if (c == "HidenAnswerItem") return true;
    }
    return false;
}

json FindPlayer::Field(int id, const std::string& field) const {
    return Command("get #" + std::to_string(id) + " HidenAnswerItem." + field)["value"];
}

std::vector<FindPlayer::Place> FindPlayer::Shown(const std::string& folder) const {
    std::vector<Place> out;
    const json found = Command("find FindGame/Room/" + folder + "/*");
    for (const json& object : found["objects"]) {
        // The wildcard returns everything in the folder, so inactive objects and those without the
        // answer component are dropped before their name is read.
        if (!object["active"].get<bool>() || !IsPlace(object)) continue;
        const int id = object["id"].get<int>();
        out.push_back({id, Field(id, "ObjectName").get<std::string>()});
    }
    return out;
}

std::string FindPlayer::Shape() const {
    return Command("get @FindGame FindGamePage.CurrentShape")["value"].get<std::string>();
}

namespace {
std::set<std::string> ObjectsOf(const std::string& shape) {
    for (const auto& [name, objects] : Player::Catalogue()) {
        if (name == shape) return std::set<std::string>(objects.begin(), objects.end());
    }
    // An unknown shape gives an empty set: ToFind then returns nothing and Distractors returns
    // every shown place that is not a toy.
    return {};
}
}  // namespace

std::vector<int> FindPlayer::ToFind() const {
    const auto objects = ObjectsOf(Shape());
    std::vector<int> out;
    for (const auto& p : Shown("Places")) {
        // An object that has already flown to its slot is snapped and no longer counts, so the
        // list shrinks as the game goes on.
        if (objects.count(p.object) && Field(p.id, "IsSnapped") == false) out.push_back(p.id);
    }
    return out;
}

std::vector<int> FindPlayer::Distractors() const {
    const auto objects = ObjectsOf(Shape());
    std::vector<int> out;
    for (const auto& p : Shown("Places")) {
        // A search backwards from position 0 tests only the start of the name. Names beginning
        // with "toy-" belong to no shape but are left out of the distractors.
        if (!objects.count(p.object) && p.object.rfind("toy-", 0) != 0) out.push_back(p.id);
    }
    return out;
}

void FindPlayer::PlayToTheEnd() const {
    Run("wait 3");  // the intro names the shape
    for (int found = 0; found < 3; ++found) {
        SCOPED_TRACE(found);
        // The list is read again for each of the three objects, because the one just found must
        // not be tapped twice.
        const auto toFind = ToFind();
        if (toFind.empty()) {
            ADD_FAILURE() << "nothing of the shape " << Shape() << " is left to find";
            // Returns at once, since toFind[0] below needs at least one entry.
            return;
        }
        Run("tap #" + std::to_string(toFind[0]));
        // The flight to its slot, then the praise; taps before its end are ignored.
        Run("wait 2.1");
        EXPECT_EQ(Field(toFind[0], "IsSnapped"), true);
    }
    EXPECT_TRUE(WaitForPage("Rewards", 12)) << "the rewards room came after the last object";
}

// --- memory

std::map<std::string, std::vector<int>> MemoryPlayer::PairsOnScreen() const {
    std::map<std::string, std::vector<int>> pairs;
    const json found = Command("find MemoryGame/Cards/Card*");
    for (const json& object : found["objects"]) {
        if (!object["active"].get<bool>()) continue;
        // Appended rather than "#" + ...: GCC 12 at -O2 and above misreads that insert as an
        // overlapping copy (-Wrestrict).
        std::string id = "#";
        id += std::to_string(object["id"].get<int>());
        // Cards are grouped by their answer, so a complete pair shows up as one entry with two
        // ids.
        pairs[Get(id, "Card.Answer").get<std::string>()].push_back(object["id"].get<int>());
    }
    return pairs;
}

json MemoryPlayer::Field(int id, const std::string& field) const {
    return Command("get #" + std::to_string(id) + " Card." + field)["value"];
}

void MemoryPlayer::ClearGrid(const std::map<std::string, std::vector<int>>& pairs,
                             const std::function<void()>& popIn) const {
    std::size_t done = 0;
    // The pairs must come from the grid now on screen. The callback popIn runs at the moment the
    // next grid appears, so a test can look at it half way through.
    for (const auto& [answer, ids] : pairs) {
        SCOPED_TRACE(answer);
        if (ids.size() < 2) {
            ADD_FAILURE() << "a card without its pair";
            continue;
        }
        // The first card may already lie open, for example when a test turned it before calling
        // this. It is then left alone and only its partner is tapped. Otherwise the wait of 0.7 s
        // lets the turn finish before the second tap.
        if (Field(ids[0], "IsClosed") == true) {
            Run("tap #" + std::to_string(ids[0]));
            Run("wait 0.7");
        }
        Run("tap #" + std::to_string(ids[1]));
        // With three pairs the count reaches 1 and 2 here and is followed by the short wait; at 3
        // the grid is done and the code below takes over.
        if (++done < pairs.size()) {
            // 0.6 s turn and 0.4 s vanish: taps before the end would be ignored.
            Run("wait 1.2");
            EXPECT_EQ(Field(ids[0], "IsSolved"), true);
            EXPECT_EQ(Field(ids[1], "IsSolved"), true);
            continue;
        }
        // The last pair: it vanishes and about 0.9 s later the next grid pops in.
        Run("wait 1.65");
        // An empty function would throw when called, so callers without an interest in this moment
        // can leave it out.
        if (popIn) popIn();
        Run("wait 0.5");
    }
}

void MemoryPlayer::PlayToTheEnd() const {
    Run("wait 1");  // the first grid pops in
    for (int grid = 0; grid < 3; ++grid) {
        SCOPED_TRACE(grid);
        // The cards are read anew for every grid, as the ids of the last one no longer describe
        // what is shown.
        ClearGrid(PairsOnScreen());
    }
    EXPECT_TRUE(WaitForPage("Rewards", 12)) << "the rewards room came after the last grid";
}

// --- rewards room

bool RewardsPlayer::BoxTappable() const {
    const json found = Command("find GiftBox");
    bool active = false;
    for (const json& o : found["objects"]) active = active || o["active"].get<bool>();
    // One active object of that name is enough. The collider is asked only then, and both have to
    // hold before a tap can reach the box.
    return active && Command("get @GiftBox BoxCollider.Enabled")["value"] == true;
}

bool RewardsPlayer::OpenGift() const {
    // 0.5 s until the box drops in, 2.5 s more when the view first moves to room 2.
    bool came = false;
    // The result of each poll is stored inside the condition, so the line after the loop can tell
    // success from running out of its 40 waits, 10 seconds in all.
    for (int i = 0; i < 40 && !(came = BoxTappable()); ++i) Run("wait 0.25");
    if (!came) return false;
    Run("tap @GiftBox");
    for (int i = 0; i < 40 && !NextGameOffered(); ++i) Run("wait 0.25");
    // Asks once more, so a button that appeared during the last wait still counts.
    return NextGameOffered();
}

bool RewardsPlayer::NextGameOffered() const {
    const json found = Command("find NextGameButton");
    for (const json& o : found["objects"]) {
        if (o["active"].get<bool>()) return true;
    }
    return false;
}

std::vector<std::string> RewardsPlayer::ToysShown() const {
    std::vector<std::string> out;
    for (const char* room : {"RewardsPage.Room1Toys", "RewardsPage.Room2Toys"}) {
        for (const json& toy : Get("@Rewards", room)) {
            // Entries that refer to no object are passed over.
            if (!toy.is_object() || !toy.contains("object")) continue;
            const std::string path = toy["object"].get<std::string>();
            const json found = Command("find " + path);
            for (const json& o : found["objects"]) {
                // The path must match exactly, as the search may return more than the toy itself.
                // The toy's own flag is read rather than the combined one, so a toy switched on in
                // a room that is hidden at the moment still counts. The name returned is the part
                // after the last slash.
                if (o["path"] == path && o["activeSelf"].get<bool>())
                    out.push_back(path.substr(path.rfind('/') + 1));
            }
        }
    }
    return out;
}

void PlayActivity(const Player::Commander& command, const std::string& page) {
    // The page name is added to every failure recorded below, which tells the activities apart
    // when one test plays several.
    SCOPED_TRACE(page);
    if (page == "LearnGame") {
        LearnPlayer(command).PlayToTheEnd();
    } else if (page == "SortGame") {
        SortPlayer(command).PlayToTheEnd();
    } else if (page == "IdentifyGame") {
        IdentifyPlayer(command).PlayToTheEnd();
    } else if (page == "FindGame") {
        FindPlayer(command).PlayToTheEnd();
    } else if (page == "MemoryGame") {
        MemoryPlayer(command).PlayToTheEnd();
    } else {
        // An unknown page is a failure, so a newly added activity cannot pass without being
        // played.
        ADD_FAILURE() << "no player for the page " << page;
    }
}

}  // namespace e2e
