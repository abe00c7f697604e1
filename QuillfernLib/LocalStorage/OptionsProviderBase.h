#pragma once
// Typed options over the preference store. Every option N is two entries: N + "Value" holds the value
// and N + "Type" its type name ("Int", "Float", "String", "Boolean", "Char", "DateTime"), so a value can
// be read back with its type. Every write is flushed at once; nothing is cached.
//
// Reading data this store never writes (a type entry that differs from the type the property expects,
// an empty "Char", a "DateTime" text that does not parse) treats the option as absent and logs a line.

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace QuillfernLib::LocalStorage {

using DateTime = std::chrono::system_clock::time_point;
using OptionValue = std::variant<int, float, std::string, bool, char, DateTime>;

class OptionsProviderBase {
  public:
    virtual ~OptionsProviderBase() = default;

    // Raised only by OnPropertyChanged (sender, property name).
    engine::Event<OptionsProviderBase, OptionsProviderBase&, const std::string&> PropertyChanged;

    int LaunchCount() const;
    void SetLaunchCount(int value);
    bool MbRateWasShowed() const;
    void SetMbRateWasShowed(bool value);
    // The first read stores the current date-time; later reads return the stored one.
    DateTime FirstLaunch();
    bool IsShowNotificationLater(std::string_view notificationId) const;
    void ShowNotificationLater(std::string_view notificationId, bool show);
    bool IsPromoShown(std::string_view name) const;
    void MarkPromoAsShown(std::string_view name);

    // Text form of a date-time as stored ("M/d/yyyy h:mm:ss AM", local time), and its reader.
    static std::string FormatDateTime(DateTime value);
    static bool ParseDateTime(std::string_view text, DateTime& out);

  protected:
    void OnPropertyChanged(const std::string& propertyName);

    void Save(std::string_view propertyName, const OptionValue& value);
    OptionValue GetValueOrDefault(std::string_view propertyName, const OptionValue& defaultValue) const;
    void SaveDateTime(std::string_view propertyName, DateTime value);
    DateTime LoadDateTime(std::string_view propertyName) const;

    // Reads an option as T; a value stored with another type reads as absent (logged).
    template <class T>
    T Get(std::string_view propertyName, T defaultValue) const {
        const OptionValue v = GetValueOrDefault(propertyName, OptionValue(defaultValue));
        if (const T* typed = std::get_if<T>(&v)) return *typed;
        ReportTypeMismatch(propertyName, v, OptionValue(defaultValue));
        return defaultValue;
    }

    static std::string PropKey(std::string_view propertyName);
    static std::string TypeKey(std::string_view propertyName);

  private:
    static void SaveInt(std::string_view name, int value);
    static int LoadInt(std::string_view name);
    static void SaveFloat(std::string_view name, float value);
    static float LoadFloat(std::string_view name);
    static void SaveString(std::string_view name, std::string_view value);
    static std::string LoadString(std::string_view name);
    static void SaveBoolean(std::string_view name, bool value);
    static bool LoadBoolean(std::string_view name);
    static void SaveChar(std::string_view name, char value);
    static bool ContainsPref(std::string_view name);
    static void ReportTypeMismatch(std::string_view name, const OptionValue& stored,
                                   const OptionValue& wanted);
};

}  // namespace QuillfernLib::LocalStorage
