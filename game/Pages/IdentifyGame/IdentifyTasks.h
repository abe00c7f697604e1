#pragma once
// What the identify activity asks of the catalogue: the objects the train brings in one visit, and
// the shape an object is named and hinted by.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class ShapesTasks;

class IdentifyTasks {
  public:
    IdentifyTasks() = delete;

    // `count` objects, one per wagon: each wagon's shape is drawn among all shapes but the previous
    // wagon's, its object among that shape's objects not yet chosen in this call. So consecutive
    // wagons never share a shape and no object comes twice. Shapes whose objects are all used are
    // passed over; when no shape is left the list ends early (a catalogue too small for `count`),
    // with the error "IdentifyTasks.ChooseObjects: the catalogue has too few objects" logged.
    static std::vector<std::string> ChooseObjects(const ShapesTasks& tasks, int count);

    // The first shape, in catalogue order, whose objects contain `objectName`; empty when none does.
    static std::string FirstShapeOf(const ShapesTasks& tasks, std::string_view objectName);
};

}  // namespace game
