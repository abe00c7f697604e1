/*
 * Draws the objects for one visit and finds the shape an object goes by. The draw has two steps, a
 * shape and then one of its objects, so a shape is not favoured for having more objects. No state
 * is kept between calls.
 */
#include "game/Pages/IdentifyGame/IdentifyTasks.h"

#include <algorithm>

#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "engine/core/Log.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

namespace {

using QuillfernLib::StandardClassesExtended::ListExtendedMethods;

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Takes the list by value, so the erasing works on a copy and the catalogue keeps its objects.
std::vector<std::string> Unused(std::vector<std::string> objects, const std::vector<std::string>& chosen) {
    std::erase_if(objects, [&](const std::string& o) { return Contains(chosen, o); });
    return objects;
}

}  // namespace

std::vector<std::string> IdentifyTasks::ChooseObjects(const ShapesTasks& tasks, int count) {
    std::vector<std::string> chosen;
    std::string previousShape;
    const std::vector<std::string> allShapes = tasks.GetAllShapes();
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> shapes;
        for (const std::string& shape : allShapes) {
            // Checked against everything chosen so far, so an object listed under two shapes is
            // gone from both once taken. With a single shape of five objects the list ends after
            // one: that shape is then the previous one and may not follow itself.
            if (shape != previousShape && !Unused(tasks.GetObjectsLikeShape(shape), chosen).empty()) {
                shapes.push_back(shape);
            }
        }
        if (shapes.empty()) {
            engine::Log::Error("IdentifyTasks.ChooseObjects: the catalogue has too few objects");
            break;
        }
        const std::string shape = ListExtendedMethods::GetRandomItem(shapes);
        chosen.push_back(
            ListExtendedMethods::GetRandomItem(Unused(tasks.GetObjectsLikeShape(shape), chosen)));
        previousShape = shape;
    }
    return chosen;
}

std::string IdentifyTasks::FirstShapeOf(const ShapesTasks& tasks, std::string_view objectName) {
    for (const std::string& shape : tasks.GetAllShapes()) {
        if (Contains(tasks.GetObjectsLikeShape(shape), objectName)) return shape;
    }
    return {};
}

}  // namespace game
