#pragma once
// The play steps of a child, one player per activity and one for the rewards room, shared by the
// end-to-end tests: each reads the screen through driver commands only (find, get, pos) and answers
// with taps and drags, the way the activity asks. A player holds nothing of the game but the way to
// send it commands, so it serves any run of a test, one after another.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using PlayerJson = nlohmann::ordered_json;

class Player {
  public:
    using Commander = std::function<PlayerJson(const std::string&)>;
    explicit Player(Commander command) : _command(std::move(command)) {}

    PlayerJson Command(const std::string& line) const { return _command(line); }
    // A command that must succeed.
    void Run(const std::string& line) const;
    // A registered field of a target's component ("Card.Answer").
    PlayerJson Get(const std::string& target, const std::string& field) const;
    // The screen centre of a target.
    PlayerJson Screen(const std::string& target) const;
    static std::string Point(const PlayerJson& p);
    double Now() const;
    // Whether the page of that name ("Rewards") is the one shown (or sliding in).
    bool PageActive(const std::string& page) const;
    // Waits in steps of `step` until the page is active, at most `seconds`; false if it never came.
    bool WaitForPage(const std::string& page, double seconds, double step = 0.25) const;
    // The catalogue's objects of each shape, from the built resources, in the catalogue's order.
    using ShapeObjects = std::pair<std::string, std::vector<std::string>>;
    static const std::vector<ShapeObjects>& Catalogue();

  private:
    Commander _command;
};

// Drags each shape lying on the conveyor into the empty box and swipes the robot's lever down.
class LearnPlayer : public Player {
  public:
    using Player::Player;
    struct Piece {
        int id;
        double x, y;  // screen centre of its touch area
    };
    // The shapes on the lower conveyor, left to right as the screen shows them.
    std::vector<Piece> PiecesOnScreen() const;
    // The path of the box waiting at the loading place, or empty.
    std::string CurrentBox() const;
    bool BoxReady(const std::string& box) const;
    // Waits (up to `seconds`) until an empty box stands still at the loading place; returns its path.
    std::string WaitForEmptyBox(double seconds = 30) const;
    void DragIntoBox(const Piece& piece, const std::string& box) const;
    void SwipeLever() const;
    // From the tap that opens the page: every shape, nearest the box first, until the rewards room opens.
    void PlayToTheEnd() const;
};

// Drags the object of the bottom cabin's shape into that cabin.
class SortPlayer : public Player {
  public:
    using Player::Player;
    static constexpr int kCabins = 15;
    std::string BottomCabin() const;
    // The objects on the ground by shape: "#id".
    std::map<std::string, std::string> ObjectsOnGround() const;
    // Loads the bottom cabin and waits until the next one is down (or the wheel is full).
    void LoadBottomCabin() const;
    void PlayToTheEnd() const;
};

// Taps the button of the shape of what the wagon in the middle carries.
class IdentifyPlayer : public Player {
  public:
    using Player::Player;
    static constexpr int kWagons = 8;
    int Index() const;
    bool Moving() const;
    void WaitUntilStopped() const;
    // What the wagon in the middle carries, as the screen shows it.
    std::string CurrentObject() const;
    // The shape a child names the object by: the first the catalogue lists it under.
    static std::string ShapeOf(const std::string& object);
    static std::string AnotherShape(const std::string& shape);
    void TapShape(const std::string& shape) const;
    // Answers the wagon in the middle rightly, once the train stands.
    void AnswerRightly() const;
    void PlayToTheEnd() const;
};

// Taps the hidden objects of the asked shape in the busy picture.
class FindPlayer : public Player {
  public:
    using Player::Player;
    struct Place {
        int id = 0;
        std::string object;
    };
    static bool IsPlace(const PlayerJson& object);
    // The shown places under `folder` ("Places" or "ToyPlaces") with what they show.
    std::vector<Place> Shown(const std::string& folder) const;
    std::string Shape() const;
    // The shown, not yet found objects of the asked shape.
    std::vector<int> ToFind() const;
    // Shown objects of other shapes (toys aside).
    std::vector<int> Distractors() const;
    PlayerJson Field(int id, const std::string& field) const;
    void PlayToTheEnd() const;
};

// Turns the cards that belong together, pair by pair, grid after grid.
class MemoryPlayer : public Player {
  public:
    using Player::Player;
    // Card ids of the grid on screen, by answer.
    std::map<std::string, std::vector<int>> PairsOnScreen() const;
    PlayerJson Field(int id, const std::string& field) const;
    // Clears the grid on screen pair by pair; after the last pair waits until the next grid has
    // popped in, calling `popIn` half-way when given.
    void ClearGrid(const std::map<std::string, std::vector<int>>& pairs,
                   const std::function<void()>& popIn = {}) const;
    void PlayToTheEnd() const;
};

// The rewards room after an activity: the gift box, then the next game.
class RewardsPlayer : public Player {
  public:
    using Player::Player;
    bool BoxTappable() const;
    // Waits for the box (after a move to room 2 too), taps it and waits until the toy has landed
    // and the next-game button is offered; false when no box came.
    bool OpenGift() const;
    bool NextGameOffered() const;
    // The toys switched on in their rooms (the room out of view included), in earning order.
    std::vector<std::string> ToysShown() const;
};

// Plays the activity of that page ("LearnGame" ... "MemoryGame") to the rewards room, from the tap
// that opens it; every player's PlayToTheEnd starts there.
void PlayActivity(const Player::Commander& command, const std::string& page);

}  // namespace e2e
