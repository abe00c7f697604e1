#pragma once
// The phone platform as the Android plugin sees it: objects on the platform side (the application's
// main activity, a few standard classes) whose methods are called by name. The platform glue that
// would implement this over the phone's native interface is not part of this program; tests give the
// plugin a recording fake.

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace QuillfernLib::NativePlugins {

// An argument or a result: none (a method without a result), bool, int, long, string, string array.
using AndroidValue =
    std::variant<std::monostate, bool, int, long long, std::string, std::vector<std::string>>;

// A call that the platform could not make (no such class or method, an exception on the other side).
class AndroidPlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IAndroidObject {
  public:
    virtual ~IAndroidObject() = default;
    // Throws AndroidPlatformError.
    virtual AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& args) = 0;
};

class IAndroidRuntime {
  public:
    virtual ~IAndroidRuntime() = default;
    // Each throws AndroidPlatformError.
    virtual std::shared_ptr<IAndroidObject> GetStaticObject(const std::string& className,
                                                            const std::string& field) = 0;
    virtual AndroidValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual std::shared_ptr<IAndroidObject> NewObject(const std::string& className,
                                                      const std::vector<AndroidValue>& args) = 0;

    // The runtime of the phone build; none in this program unless set (tests).
    static std::shared_ptr<IAndroidRuntime> Current();
    static void SetCurrent(std::shared_ptr<IAndroidRuntime> runtime);
};

}  // namespace QuillfernLib::NativePlugins
