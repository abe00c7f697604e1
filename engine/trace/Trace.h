#pragma once
// What the program reports about itself for checks from outside: navigation, page callbacks and the
// like, one named event with a few named values at a time. Code anywhere may emit; nothing happens
// unless someone listens (guard values that are costly to make with IsEnabled()).
//
//   engine::Trace::Emit("page", {{"page", page.Name()}, {"callback", "OnNavigatedTo"}});
//
// Listeners run at once, in the order they were added, on the thread that emits (the main thread).
// The time of an event is the listener's business (the trace recorder stamps frame time).

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// One named value of an event, kept as JSON text.
struct TraceField {
    TraceField(std::string_view key, std::string_view text);
    TraceField(std::string_view key, const char* text)
        : TraceField(key, std::string_view(text ? text : "")) {}
    TraceField(std::string_view key, const std::string& text) : TraceField(key, std::string_view(text)) {}
    TraceField(std::string_view key, bool value) : key(key), json(value ? "true" : "false") {}
    template <class T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)&&(!std::same_as<T, char>)TraceField(std::string_view key, T value)
        : key(key), json(std::to_string(value)) {}
    TraceField(std::string_view key, double value);
    TraceField(std::string_view key, float value) : TraceField(key, static_cast<double>(value)) {}
    TraceField(std::string_view key, std::nullptr_t) : key(key), json("null") {}

    // A value that is already JSON text (an array, an object).
    static TraceField Json(std::string_view key, std::string json);

    std::string key;
    std::string json;
};

struct TraceEvent {
    std::string name;
    std::vector<TraceField> fields;
};

class Trace {
  public:
    using Listener = std::function<void(const TraceEvent&)>;

    // True while at least one listener is installed.
    static bool IsEnabled();
    static void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});
    static void Emit(std::string_view event, std::vector<TraceField> fields);

    // Returns a token for RemoveListener. Listeners may add or remove listeners while they run; the
    // change counts from the next event.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
};

// The fields as the members of a JSON object, in order, without the braces: `"a":1,"b":"x"`.
std::string TraceMembersJson(const std::vector<TraceField>& fields);

}  // namespace engine
