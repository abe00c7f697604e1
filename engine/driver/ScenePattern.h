#pragma once
// Names scene objects the way a person reads a scene: "MemoryButton", "SelectGame/MemoryButton",
// "MemoryGame/**", "Cards/Card*".
//
// The last segment matches the object's own name; the segments before it match ancestors of the
// object, in that order from the root down, not necessarily direct ones. So "MemoryButton" and
// "SelectGame/MemoryButton" both name Root/SelectGame/Buttons/MemoryButton. In a segment `*` stands
// for any run of characters; a segment `**` stands for any depth, and a final `**` for every object
// below the ancestors before it (not those ancestors themselves; "**" alone is every object). Empty
// segments are ignored.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

class ScenePattern {
  public:
    explicit ScenePattern(std::string_view pattern);

    // False for a pattern without any segment ("", "/").
    bool IsValid() const { return !_ancestors.empty() || _hasName || _anyBelow; }
    bool Matches(const SceneObject& object) const;
    // Every object of the scene that matches, in scene order (roots in order, each depth first,
    // children in order), active or not.
    std::vector<SceneObject*> FindAll(const Scene& scene) const;

    // `*` matches any run of characters (none included); everything else matches itself.
    static bool GlobMatch(std::string_view glob, std::string_view name);

  private:
    std::vector<std::string> _ancestors;  // `**` segments dropped: the ancestor rule allows any depth
    std::string _name;
    bool _hasName = false;
    bool _anyBelow = false;  // ended with `**`
};

}  // namespace engine
