/*
 * Turns catalogue text into checked lists and answers lookups on them. FromResource obtains the
 * text and hands it to the constructor, which parses it through a Reader, copies out the four
 * members and rejects anything unexpected. Problems in the data go through Reader::Fail, so they
 * carry the resource name and stop construction at the first one found. After that the queries
 * only read the stored lists; a shape or position group the catalogue lacks is reported as
 * std::out_of_range instead.
 */
#include "game/Scripts/ShapesTasks.h"

#include <algorithm>
#include <array>
#include <set>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Object members keep their file order: the order of "shapes" is the order of the game's shapes.
using Json = nlohmann::ordered_json;

constexpr std::string_view ShapesMember = "shapes";
constexpr std::string_view BlackListMember = "blackList";
constexpr std::string_view InvalidPositionsMember = "invalidPositions";
constexpr std::string_view ThinObjectsMember = "thinObjects";
// The constructor's last check compares the top-level keys with this list. A new member must be
// added here, read in the constructor and named in the text of the unknown-member message.
constexpr std::array<std::string_view, 4> Members = {ShapesMember, BlackListMember, InvalidPositionsMember,
                                                     ThinObjectsMember};

// The catalogue itself needs three levels (top object, "shapes", a shape's array).
constexpr int MaxNesting = 16;

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// Parsed JSON text leaves only the signed, unsigned and floating-point kinds for the default
// branch, so "a number" fits them all.
std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

// Builds the messages of one catalogue; `where` strings are JSON-path-like: "shapes"."circle"[2].
class Reader {
  public:
    explicit Reader(std::string_view resourceName) : _resource(resourceName) {}

    // Being [[noreturn]], this works as a guard: Member can dereference its iterator right after
    // the check, since the end iterator never gets past Fail.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw CatalogueError("Catalogue " + Quoted(_resource) + ": " + problem);
    }

    Json Parse(std::string_view text) const {
        // The parser keeps the last of two members with one name; a repeated shape or group is a
        // mistake in the data, so the keys of every object are watched while parsing.
        std::vector<std::set<std::string>> keysOfOpenObjects;
        // Holds only the first repeat, and is reported after parsing ends, so a syntax error later
        // in the text takes precedence over it.
        std::optional<std::string> repeatedKey;
        // Nesting is bounded too: the library copies nested values recursively while it parses, and
        // text nested thousands of levels deep would exhaust the stack.
        struct TooDeep {};
        auto watchKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
            const bool opens =
                event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
            // Depth counts the containers already open, so the top object starts at 0 and a
            // shape's array at 2. Sixteen nested levels pass (depths 0 to 15) and the seventeenth
            // throws.
            if (opens && depth >= MaxNesting) throw TooDeep{};
            if (event == Json::parse_event_t::object_start) {
                // One set per open object keeps the scopes apart: the same name in two different
                // objects is no repeat. Arrays push nothing, because they have no keys.
                keysOfOpenObjects.emplace_back();
            } else if (event == Json::parse_event_t::object_end) {
                if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
            } else if (event == Json::parse_event_t::key && !keysOfOpenObjects.empty() && !repeatedKey) {
                std::string key = parsed.get<std::string>();
                // insert reports false when the name is already in the innermost object's set: in
                // {"a":1,"a":2} the second "a" is caught here.
                if (!keysOfOpenObjects.back().insert(key).second) repeatedKey = std::move(key);
            }
            // Returning false would make the parser discard the value, so the callback only
            // watches and keeps everything.
            return true;
        };
        Json root;
        try {
            root = Json::parse(text.begin(), text.end(), watchKeys);
        } catch (const Json::parse_error& e) {
            // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and reason.
            std::string detail = e.what();
            if (auto close = detail.find("] ");
                detail.starts_with("[json.exception.") && close != std::string::npos)
                detail.erase(0, close + 2);
            Fail("not valid JSON (" + detail + ")");
        } catch (const TooDeep&) {
            Fail("nested deeper than " + std::to_string(MaxNesting) + " levels");
        }
        if (repeatedKey) Fail("member " + Quoted(*repeatedKey) + " appears twice in one object");
        return root;
    }

    // The result refers into root, so root must outlive it; the constructor keeps its root in a
    // local until it finishes.
    const Json& Member(const Json& root, std::string_view name) const {
        auto it = root.find(std::string(name));
        if (it == root.end()) Fail("member " + Quoted(name) + " is missing");
        return *it;
    }

    void ExpectObject(const Json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where + " must be an object, but it is " + KindOf(value));
    }

    std::string Name(const Json& value, const std::string& where) const {
        if (!value.is_string()) Fail(where + " must be a string, but it is " + KindOf(value));
        std::string name = value.get<std::string>();
        if (name.empty()) Fail(where + " is an empty name");
        return name;
    }

    // Order and duplicates are kept, and an empty array gives an empty list, so a caller that
    // needs at least one name must check for itself. Indexes in messages start at 0: the third
    // name of "circle" is "shapes"."circle"[2].
    std::vector<std::string> Names(const Json& value, const std::string& where) const {
        if (!value.is_array()) Fail(where + " must be an array of strings, but it is " + KindOf(value));
        std::vector<std::string> names;
        names.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            names.push_back(Name(value[i], where + "[" + std::to_string(i) + "]"));
        return names;
    }

    void ExpectKey(const std::string& key, const std::string& where) const {
        if (key.empty()) Fail(where + " has a member with an empty name");
    }

  private:
    std::string _resource;
};

}  // namespace

ShapesTasks::ShapesTasks(std::string_view catalogueJson, std::string_view resourceName) {
    const Reader reader(resourceName);
    const Json root = reader.Parse(catalogueJson);
    if (!root.is_object()) reader.Fail("the top level must be an object, but it is " + KindOf(root));
    const Json& shapes = reader.Member(root, ShapesMember);
    const std::string shapesWhere = Quoted(ShapesMember);
    reader.ExpectObject(shapes, shapesWhere);
    if (shapes.empty()) reader.Fail(shapesWhere + " lists no shapes");
    // Iteration follows the file order because Json is the ordered variant; the vector of pairs
    // then preserves it for GetAllShapes and GetAllObjects.
    for (const auto& [shape, objects] : shapes.items()) {
        reader.ExpectKey(shape, shapesWhere);
        const std::string where = shapesWhere + "." + Quoted(shape);
        NameList names = reader.Names(objects, where);
        if (names.empty()) reader.Fail(where + " lists no objects; every shape needs at least one");
        _objectsLikeShape.emplace_back(shape, std::move(names));
    }

    _blackList = reader.Names(reader.Member(root, BlackListMember), Quoted(BlackListMember));

    const Json& invalid = reader.Member(root, InvalidPositionsMember);
    const std::string invalidWhere = Quoted(InvalidPositionsMember);
    reader.ExpectObject(invalid, invalidWhere);
    for (const auto& [group, objects] : invalid.items()) {
        reader.ExpectKey(group, invalidWhere);
        // emplace would silently ignore a second group of the same name, but Parse has already
        // refused repeated keys.
        _invalidPositions.emplace(group, reader.Names(objects, invalidWhere + "." + Quoted(group)));
    }

    _thinObjects = reader.Names(reader.Member(root, ThinObjectsMember), Quoted(ThinObjectsMember));

    // This runs after the required members are read, so a misspelt "blacklist" is reported as a
    // missing "blackList" and not as an unknown member.
    for (const auto& [key, value] : root.items()) {
        if (std::find(Members.begin(), Members.end(), key) == Members.end())
            reader.Fail("unknown member " + Quoted(key) +
                        " (expected only \"shapes\", \"blackList\", "
                        "\"invalidPositions\" and \"thinObjects\")");
    }
}

ShapesTasks ShapesTasks::FromResource(const TextResourceReader& readText) {
    const Reader reader(ResourceName);
    std::optional<std::string> text;
    try {
        // Calling an empty std::function would throw bad_function_call; the check gives a clearer
        // message.
        if (!readText) reader.Fail("no resource reader was given");
        text = readText(ResourceName);
    } catch (const CatalogueError&) {
        throw;
    } catch (const std::exception& e) {
        reader.Fail(std::string("the resource could not be read (") + e.what() + ")");
    }
    // Only an absent value counts as missing. An empty text goes on to the parser and fails there
    // as invalid JSON.
    if (!text) reader.Fail("the resource is missing");
    return ShapesTasks(*text, ResourceName);
}

std::vector<std::string> ShapesTasks::GetAllShapes() const {
    std::vector<std::string> shapes;
    shapes.reserve(_objectsLikeShape.size());
    for (const auto& [shape, objects] : _objectsLikeShape) shapes.push_back(shape);
    return shapes;
}

std::vector<std::string> ShapesTasks::GetObjectsLikeShape(std::string_view shapeName) const {
    for (const auto& [shape, objects] : _objectsLikeShape)
        if (shape == shapeName) return objects;
    throw std::out_of_range("ShapesTasks: the catalogue has no shape " + Quoted(shapeName));
}

std::vector<std::string> ShapesTasks::GetAllObjects() const {
    std::vector<std::string> all;
    for (const auto& [shape, objects] : _objectsLikeShape)
        all.insert(all.end(), objects.begin(), objects.end());
    return all;
}

std::vector<std::string> ShapesTasks::GetThinObjects() const {
    return _thinObjects;
}

std::vector<std::string> ShapesTasks::GetBlackList() const {
    return _blackList;
}

bool ShapesTasks::IsAllowedAt(std::string_view positionGroup, std::string_view itemName) const {
    // The map's std::less<> comparator lets find take a string_view without building a
    // std::string.
    auto it = _invalidPositions.find(positionGroup);
    if (it == _invalidPositions.end())
        throw std::out_of_range("ShapesTasks: the catalogue has no position group " + Quoted(positionGroup));
    const NameList& forbidden = it->second;
    // Only listed names are refused, so an item the catalogue does not know at all is allowed in
    // any existing group.
    return std::find(forbidden.begin(), forbidden.end(), itemName) == forbidden.end();
}

bool ShapesTasks::IsThinObject(std::string_view objectName) const {
    return std::find(_thinObjects.begin(), _thinObjects.end(), objectName) != _thinObjects.end();
}

// For the shape "circle" and a thin object this gives "circle_thin", and SilhouetteName turns that
// into "circle_thin_silhouette". The shape name is not checked against the catalogue.
std::string ShapesTasks::ShapePictureName(std::string_view shapeName, std::string_view objectName) const {
    std::string picture(shapeName);
    if (IsThinObject(objectName)) picture += "_thin";
    return picture;
}

std::string ShapesTasks::SilhouetteName(std::string_view shapePictureName) {
    return std::string(shapePictureName) + "_silhouette";
}

// Plain concatenation without checks: "66" and "apple" give "Art/Shapes/66_percents/apple".
std::string ShapesTasks::ShapePathByName(std::string_view shapeSize, std::string_view objectName) {
    return "Art/Shapes/" + std::string(shapeSize) + "_percents/" + std::string(objectName);
}

std::string ShapesTasks::ShadowPath(std::string_view shapeSize, std::string_view shapeName) {
    return "Art/Shapes/" + std::string(shapeSize) + "_percents/Shadow/" + std::string(shapeName);
}

}  // namespace game
