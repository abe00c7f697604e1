/*
 * Lets a test see which platform actions the library asked for, without a platform. The guard
 * installs a maker in the factory class, and the plugins it makes write readable lines such as
 * "RunOtherApp(id)" into one log shared with the guard. A test creates the guard before the code
 * under test asks a factory for its bridge, then compares Calls with the expected lines.
 */
#pragma once
// A platform bridge that records what it was asked to do, made the one every factory hands out for
// as long as the guard lives.

#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/NativePlugins/INativePlugin.h"
#include "QuillfernLib/NativePlugins/NativePluginFactory.h"

namespace nativetest {

// Held by shared pointer on both sides, so a plugin that outlives the guard still writes to valid
// memory.
struct BridgeLog {
    std::vector<std::string> calls;
    unsigned int installed = 0;
};

class RecordingNativePlugin : public QuillfernLib::NativePlugins::INativePlugin {
  public:
    explicit RecordingNativePlugin(std::shared_ptr<BridgeLog> log) : _log(std::move(log)) {}

    void Vibrate(long ms) override { _log->calls.push_back("Vibrate(" + std::to_string(ms) + ")"); }
    void RateThisApp() override { _log->calls.push_back("RateThisApp"); }
    void OpenAppPage() override { _log->calls.push_back("OpenAppPage"); }
    void RunOtherApp(const std::string& id) override { _log->calls.push_back("RunOtherApp(" + id + ")"); }
    void ShowOtherApp(const std::string& id) override { _log->calls.push_back("ShowOtherApp(" + id + ")"); }
    void ShowPublisherApps() override { _log->calls.push_back("ShowPublisherApps"); }
    void ShowPublisherApps(const std::string& name) override {
        _log->calls.push_back("ShowPublisherApps(" + name + ")");
    }
    unsigned int CountInstalledApps(const std::vector<std::string>& ids) override {
        std::string joined;
        // The comma is added only once joined has text, so {"a", "b"} gives "a,b" without a
        // leading comma.
        for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
        _log->calls.push_back("CountInstalledApps(" + joined + ")");
        // Read at the time of the call, so SetInstalled also affects plugins that were made
        // earlier.
        return _log->installed;
    }
    // The queries from here on return fixed values and leave no line in the log, so they do not
    // disturb comparisons of the whole list.
    bool IsAppInstalled(const std::string&) override { return false; }
    std::string Country() override { return "US"; }
    std::string Language() override { return "en"; }
    int FreeSpace() override { return 0; }

  private:
    std::shared_ptr<BridgeLog> _log;
};

class RecordingBridge {
  public:
    RecordingBridge() {
        // The lambda captures a copy of the pointer and not this, which keeps it independent of
        // the guard's lifetime.
        auto log = _log;
        QuillfernLib::NativePlugins::NativePluginFactory::SetMakerForTests(
            [log] { return std::make_unique<RecordingNativePlugin>(log); });
    }
    ~RecordingBridge() { QuillfernLib::NativePlugins::NativePluginFactory::SetMakerForTests({}); }
    // A copy's destructor would clear the maker while the first guard is still in use, so copying
    // is ruled out.
    RecordingBridge(const RecordingBridge&) = delete;
    RecordingBridge& operator=(const RecordingBridge&) = delete;

    std::vector<std::string>& Calls() { return _log->calls; }
    void SetInstalled(unsigned int count) { _log->installed = count; }

  private:
    std::shared_ptr<BridgeLog> _log = std::make_shared<BridgeLog>();
};

}  // namespace nativetest
