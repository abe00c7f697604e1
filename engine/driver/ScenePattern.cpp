/*
 * Parses a slash-separated pattern into ancestor globs plus a rule for the object itself, then
 * tests scene objects against it. The constructor does all the parsing, so matching only reads the
 * stored parts. FindAll walks the scene from its roots and asks Matches about each object it
 * visits, and Matches uses GlobMatch for the object's own name and for its ancestors.
 */
#include "engine/driver/ScenePattern.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

ScenePattern::ScenePattern(std::string_view pattern) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        const std::size_t end = std::min(pattern.find('/', start), pattern.size());
        // An empty stretch between slashes adds nothing, so "/A//B/" gives just A and B.
        if (end > start) segments.emplace_back(pattern.substr(start, end - start));
        start = end + 1;
    }
    if (segments.empty()) return;
    if (segments.back() == "**") {
        _anyBelow = true;
    } else {
        _name = segments.back();
        _hasName = true;
    }
    segments.pop_back();
    for (std::string& s : segments) {
        if (s != "**") _ancestors.push_back(std::move(s));
    }
}

bool ScenePattern::GlobMatch(std::string_view glob, std::string_view name) {
    // Iterative wildcard match with backtracking to the last star: linear in practice.
    std::size_t g = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            star = g++;
            mark = n;
        } else if (g < glob.size() && glob[g] == name[n]) {
            ++g;
            ++n;
        } else if (star != std::string_view::npos) {
            // Let the last star swallow one more character and retry. With "a*bc" on "abbc", the
            // first b fits but c then meets the second b; the star takes the first b and "bc"
            // matches the rest.
            g = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

bool ScenePattern::Matches(const SceneObject& object) const {
    if (!IsValid()) return false;
    if (_hasName && !GlobMatch(_name, object.Name())) return false;
    if (_ancestors.empty()) return true;

    std::vector<const SceneObject*> chain;  // root first, parent last
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) chain.push_back(o);
    // Taking each pattern segment at the first ancestor (from the root) that matches it finds an
    // in-order match whenever one exists.
    std::size_t next = 0;
    for (auto it = chain.rbegin(); it != chain.rend() && next < _ancestors.size(); ++it) {
        if (GlobMatch(_ancestors[next], (*it)->Name())) ++next;
    }
    return next == _ancestors.size();
}

std::vector<SceneObject*> ScenePattern::FindAll(const Scene& scene) const {
    std::vector<SceneObject*> out;
    const std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        // Skips the whole subtree, so children of an object awaiting destruction are not found
        // either.
        if (o.IsDestroyRequested()) return;
        if (Matches(o)) out.push_back(&o);
        for (SceneObject* child : o.Children()) visit(*child);
    };
    for (SceneObject* root : scene.Roots()) visit(*root);
    return out;
}

}  // namespace engine
