/*
 * Lets tests compare callback order as plain text. Each entry has the form tag.Callback, and
 * several recorders can share one CallLog, so the joined text shows the order across objects. The
 * two hooks let a test act from inside Awake or Update.
 */
#pragma once
// A component that writes every callback it receives into a shared log, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

struct CallLog {
    std::vector<std::string> calls;
    std::string Joined() const {
        std::string out;
        for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

class Recorder : public engine::Component {
  public:
    // Keeps only the log's address, so the log must outlive the recorder and its last callbacks.
    Recorder(CallLog& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

  protected:
    void Awake() override {
        // Logged before the hook runs, so whatever the hook sets off appears later in the log.
        Put("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void Update() override {
        Put("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Put(f ? "Focus+" : "Focus-"); }
    void OnApplicationPause(bool p) override { Put(p ? "Pause+" : "Pause-"); }

  private:
    void Put(const char* what) { _log->calls.push_back(_tag + "." + what); }
    CallLog* _log;
    std::string _tag;
};

}  // namespace enginetest
