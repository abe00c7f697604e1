/*
 * Passes named events to a process-wide list of listeners, with the values already turned into
 * JSON text. Adding or removing a listener builds a new list and swaps the pointer, while Emit
 * holds on to the one it started with. No lock is taken, so callers have to stay on one thread.
 */
#include "engine/trace/Trace.h"

#include <memory>
#include <utility>

#include "engine/core/FieldJson.h"

namespace engine {

namespace {

struct Entry {
    int token;
    Trace::Listener listener;
};
using List = std::vector<Entry>;

struct State {
    // Copy on write: an emit in progress keeps the list it started with.
    std::shared_ptr<const List> listeners = std::make_shared<List>();
    int nextToken = 1;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

TraceField::TraceField(std::string_view key, std::string_view text)
    : key(key), json(JsonQuote(std::string(text))) {}

TraceField::TraceField(std::string_view key, double value) : key(key), json(JsonNumber(value)) {}

TraceField TraceField::Json(std::string_view key, std::string json) {
    // The nullptr constructor sets the key and its "null" is then replaced. The text goes in
    // unchecked, so it must already be valid JSON.
    TraceField field(key, nullptr);
    field.json = std::move(json);
    return field;
}

bool Trace::IsEnabled() {
    return !S().listeners->empty();
}

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!IsEnabled()) return;
    Emit(event, std::vector<TraceField>(fields));
}

void Trace::Emit(std::string_view event, std::vector<TraceField> fields) {
    // Keeps the list alive through the loop: a listener that removes itself would otherwise
    // destroy its own function while it runs.
    const std::shared_ptr<const List> listeners = S().listeners;
    if (listeners->empty()) return;
    const TraceEvent e{std::string(event), std::move(fields)};
    for (const Entry& entry : *listeners) entry.listener(e);
}

int Trace::AddListener(Listener listener) {
    auto list = std::make_shared<List>(*S().listeners);
    // Tokens count up from 1 and are not handed out again, so removing with an old one changes
    // nothing.
    const int token = S().nextToken++;
    list->push_back({token, std::move(listener)});
    S().listeners = std::move(list);
    return token;
}

void Trace::RemoveListener(int token) {
    auto list = std::make_shared<List>(*S().listeners);
    std::erase_if(*list, [token](const Entry& e) { return e.token == token; });
    S().listeners = std::move(list);
}

std::string TraceMembersJson(const std::vector<TraceField>& fields) {
    std::string out;
    for (const TraceField& f : fields) {
        if (!out.empty()) out += ',';
        out += JsonQuote(f.key);
        out += ':';
        out += f.json;
    }
    return out;
}

}  // namespace engine
