#pragma once
// The game's catalogue: the shapes, the everyday objects of each shape, the objects drawn with the
// narrow shape picture, the objects the find activity never hides, and the hiding-place groups where
// an object may not be put. It is read once from the JSON text resource "Shapes" and never changes:
// every list it hands out is a fresh copy that the caller may shuffle, trim or empty.
//
// Catalogue text: a JSON object with exactly four members, all required:
//   "shapes"           object: shape name -> array of object names (member order = shape order)
//   "blackList"        array of object names
//   "invalidPositions" object: position group -> array of object names forbidden there
//   "thinObjects"      array of object names
// Every shape must list at least one object; names must be non-empty strings.
//
// A catalogue that cannot be used is reported by throwing CatalogueError; the entry point catches it,
// writes its message and ends start-up with exit status 1.

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The catalogue is missing or malformed. what() is one line that names the resource and the problem,
// e.g. `Catalogue "Shapes": member "blackList" is missing`.
class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// A hiding place is anything with a PositionGroup string, reached directly or through a pointer or
// handle (the find activity passes handles to its places).
template <class Place>
concept DirectPlace = requires(const Place& p) {
    { p.PositionGroup } -> std::convertible_to<const std::string&>;
};
template <class Place>
concept IndirectPlace = requires(const Place& p) {
    { p->PositionGroup } -> std::convertible_to<const std::string&>;
    static_cast<bool>(p);
};
}  // namespace detail

class ShapesTasks {
  public:
    // Name of the text resource that holds the catalogue.
    static constexpr std::string_view ResourceName = "Shapes";

    // Returns the text of a text resource by name, or nothing when there is no such resource.
    using TextResourceReader = std::function<std::optional<std::string>(std::string_view name)>;

    // Parses catalogue text; `resourceName` only appears in error messages. Throws CatalogueError.
    explicit ShapesTasks(std::string_view catalogueJson, std::string_view resourceName = ResourceName);

    // Reads the resource "Shapes" through `readText` and parses it. A missing resource, and any
    // exception thrown by `readText`, becomes a CatalogueError as well.
    static ShapesTasks FromResource(const TextResourceReader& readText);

    // ---- lists (fresh copies, catalogue order)

    std::vector<std::string> GetAllShapes() const;
    // Throws std::out_of_range for a shape the catalogue does not list.
    std::vector<std::string> GetObjectsLikeShape(std::string_view shapeName) const;
    // The object lists of all shapes joined in shape order; an object listed under two shapes is
    // in it twice.
    std::vector<std::string> GetAllObjects() const;
    std::vector<std::string> GetThinObjects() const;
    std::vector<std::string> GetBlackList() const;

    // ---- hiding places

    // True unless the group's list in "invalidPositions" names the item. Throws std::out_of_range
    // for a group that has no member there (the data must list every group of the find scene).
    bool IsAllowedAt(std::string_view positionGroup, std::string_view itemName) const;

    // A copy of `allPositions` in the same order, without every place whose PositionGroup forbids
    // `itemName`. Empty pointers or handles (destroyed places) are left out too.
    template <class Place>
    requires detail::DirectPlace<Place> || detail::IndirectPlace<Place> std::vector<Place>
    GetPossiblePossitions(const std::vector<Place>& allPositions, std::string_view itemName)
    const {
        std::vector<Place> result;
        result.reserve(allPositions.size());
        for (const Place& place : allPositions) {
            if constexpr (detail::DirectPlace<Place>) {
                if (IsAllowedAt(place.PositionGroup, itemName)) result.push_back(place);
            } else {
                if (place && IsAllowedAt(place->PositionGroup, itemName)) result.push_back(place);
            }
        }
        return result;
    }

    // ---- pictures

    bool IsThinObject(std::string_view objectName) const;
    // The shape picture that goes with an object: the shape name, followed by "_thin" when the
    // object is a thin one.
    std::string ShapePictureName(std::string_view shapeName, std::string_view objectName) const;
    // "{picture}_silhouette".
    static std::string SilhouetteName(std::string_view shapePictureName);

    // "Art/Shapes/{shapeSize}_percents/{objectName}"; the size is "66" or "100".
    static std::string ShapePathByName(std::string_view shapeSize, std::string_view objectName);
    // "Art/Shapes/{shapeSize}_percents/Shadow/{shapeName}".
    static std::string ShadowPath(std::string_view shapeSize, std::string_view shapeName);

  private:
    using NameList = std::vector<std::string>;

    std::vector<std::pair<std::string, NameList>> _objectsLikeShape;  // catalogue order
    NameList _blackList;
    NameList _thinObjects;
    std::map<std::string, NameList, std::less<>> _invalidPositions;
};

}  // namespace game
