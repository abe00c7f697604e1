/*
 * Replaces the Android runtime in tests with objects whose answers and failures are plain public
 * tables. A test fills the tables, hands the runtime to the plugin and afterwards reads the
 * recorded calls, static reads and creations. The runtime and the test share the same activity and
 * StatFs objects, so a change to a table takes effect on the next call.
 */
#pragma once
// A recording stand-in for the phone platform: the main activity and StatFs record every call by
// method name and answer from a table; methods can be made to fail.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuillfernLib/NativePlugins/AndroidRuntime.h"

namespace nativetest {

using QuillfernLib::NativePlugins::AndroidPlatformError;
using QuillfernLib::NativePlugins::AndroidValue;

// Also used for created objects, where method holds the class name and args the constructor
// arguments.
struct RecordedCall {
    std::string method;
    std::vector<AndroidValue> args;
};

class FakeAndroidObject : public QuillfernLib::NativePlugins::IAndroidObject {
  public:
    AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& args) override {
        // Recorded before the failure check, so a call that throws still shows up in calls.
        calls.push_back({method, args});
        if (failing.count(method)) throw AndroidPlatformError(method + " failed");
        const auto it = answers.find(method);
        // A method without an entry returns a default AndroidValue instead of failing, so a
        // forgotten answer looks like an empty result.
        return it == answers.end() ? AndroidValue{} : it->second;
    }

    std::vector<RecordedCall> calls;
    std::map<std::string, AndroidValue> answers;
    std::set<std::string> failing;
};

class FakeAndroidRuntime : public QuillfernLib::NativePlugins::IAndroidRuntime {
  public:
    std::shared_ptr<QuillfernLib::NativePlugins::IAndroidObject> GetStaticObject(
        const std::string& className, const std::string& field) override {
        staticReads.push_back(className + "." + field);
        // Resetting activity is how a test plays a platform without one. The read has already been
        // recorded by then.
        if (!activity) throw AndroidPlatformError("no activity");
        return activity;
    }
    AndroidValue GetStatic(const std::string& className, const std::string& field) override {
        const auto it = statics.find(className + "." + field);
        if (it == statics.end()) throw AndroidPlatformError("no field " + field);
        return it->second;
    }
    std::shared_ptr<QuillfernLib::NativePlugins::IAndroidObject> NewObject(
        const std::string& className, const std::vector<AndroidValue>& args) override {
        created.push_back({className, args});
        // StatFs is the one class that can be created. Every creation returns the same shared
        // object, so its calls add up until a test clears them.
        if (className != "android.os.StatFs" || !statFs) throw AndroidPlatformError("no class " + className);
        return statFs;
    }

    std::shared_ptr<FakeAndroidObject> activity = std::make_shared<FakeAndroidObject>();
    std::shared_ptr<FakeAndroidObject> statFs = std::make_shared<FakeAndroidObject>();
    std::map<std::string, AndroidValue> statics;
    std::vector<std::string> staticReads;
    std::vector<RecordedCall> created;
};

}  // namespace nativetest
