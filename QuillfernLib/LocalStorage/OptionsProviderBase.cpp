/*
 * Moves typed values in and out of the preference store. A write goes through Save, which picks
 * the typed saver for the value held. A read goes from Get through GetValueOrDefault, which picks
 * the typed loader by the stored type name, after which Get checks the result against the type its
 * caller wants. The named options at the end are thin wrappers over these two paths, and
 * date-times travel as text.
 */
#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace QuillfernLib::LocalStorage {

using engine::PlayerPrefs;

namespace {

// Indexed by OptionValue::index(), so the order must match the variant's alternatives: a bool has
// index 3 and reads "Boolean". The typed savers write these same names.
constexpr const char* kTypeNames[] = {"Int", "Float", "String", "Boolean", "Char", "DateTime"};

const char* TypeName(const OptionValue& v) {
    return kTypeNames[v.index()];
}

}  // namespace

// "LaunchCount" is kept under "LaunchCountValue" and "LaunchCountType". Changing either suffix
// would make options already saved read as absent.
std::string OptionsProviderBase::PropKey(std::string_view propertyName) {
    return std::string(propertyName) + "Value";
}
std::string OptionsProviderBase::TypeKey(std::string_view propertyName) {
    return std::string(propertyName) + "Type";
}

void OptionsProviderBase::OnPropertyChanged(const std::string& propertyName) {
    PropertyChanged.Invoke(*this, propertyName);
}

// --- the typed entries: value first, then type, then flush

void OptionsProviderBase::SaveInt(std::string_view name, int value) {
    PlayerPrefs::SetInt(PropKey(name), value);
    PlayerPrefs::SetString(TypeKey(name), "Int");
    PlayerPrefs::Save();
}
// The typed loaders do not look at the type entry; GetValueOrDefault has matched it before calling
// them.
int OptionsProviderBase::LoadInt(std::string_view name) {
    return PlayerPrefs::GetInt(PropKey(name));
}

void OptionsProviderBase::SaveFloat(std::string_view name, float value) {
    PlayerPrefs::SetFloat(PropKey(name), value);
    PlayerPrefs::SetString(TypeKey(name), "Float");
    PlayerPrefs::Save();
}
float OptionsProviderBase::LoadFloat(std::string_view name) {
    return PlayerPrefs::GetFloat(PropKey(name));
}

void OptionsProviderBase::SaveString(std::string_view name, std::string_view value) {
    PlayerPrefs::SetString(PropKey(name), value);
    PlayerPrefs::SetString(TypeKey(name), "String");
    PlayerPrefs::Save();
}
std::string OptionsProviderBase::LoadString(std::string_view name) {
    return PlayerPrefs::GetString(PropKey(name));
}

void OptionsProviderBase::SaveBoolean(std::string_view name, bool value) {
    // Kept as an integer 1 or 0; LoadBoolean takes a number other than 1 as false.
    PlayerPrefs::SetInt(PropKey(name), value ? 1 : 0);
    PlayerPrefs::SetString(TypeKey(name), "Boolean");
    PlayerPrefs::Save();
}
bool OptionsProviderBase::LoadBoolean(std::string_view name) {
    return PlayerPrefs::GetInt(PropKey(name)) == 1;
}

void OptionsProviderBase::SaveChar(std::string_view name, char value) {
    // Kept as a one-character string, which GetValueOrDefault turns back into a char.
    PlayerPrefs::SetString(PropKey(name), std::string(1, value));
    PlayerPrefs::SetString(TypeKey(name), "Char");
    PlayerPrefs::Save();
}

void OptionsProviderBase::SaveDateTime(std::string_view name, DateTime value) {
    PlayerPrefs::SetString(PropKey(name), FormatDateTime(value));
    PlayerPrefs::SetString(TypeKey(name), "DateTime");
    PlayerPrefs::Save();
}

// Falls back to the current time, cut to whole seconds like the stored text.
DateTime OptionsProviderBase::LoadDateTime(std::string_view name) const {
    return Get<DateTime>(
        name, std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
}

// Both entries are required, so a value without its type entry counts as absent.
bool OptionsProviderBase::ContainsPref(std::string_view name) {
    return PlayerPrefs::HasKey(PropKey(name)) && PlayerPrefs::HasKey(TypeKey(name));
}

// --- untyped save and load

void OptionsProviderBase::Save(std::string_view propertyName, const OptionValue& value) {
    // The branches compare exact types, so a bool or char is not saved as an int. The last branch
    // takes whatever is left as a DateTime, so a type added to OptionValue needs its own branch.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>)
                SaveInt(propertyName, v);
            else if constexpr (std::is_same_v<V, float>)
                SaveFloat(propertyName, v);
            else if constexpr (std::is_same_v<V, std::string>)
                SaveString(propertyName, v);
            else if constexpr (std::is_same_v<V, bool>)
                SaveBoolean(propertyName, v);
            else if constexpr (std::is_same_v<V, char>)
                SaveChar(propertyName, v);
            else
                SaveDateTime(propertyName, v);
        },
        value);
}

// The stored type name decides what is returned, not the type of the default. The result can
// therefore hold another alternative than defaultValue does, which Get detects.
OptionValue OptionsProviderBase::GetValueOrDefault(std::string_view propertyName,
                                                   const OptionValue& defaultValue) const {
    if (!ContainsPref(propertyName)) return defaultValue;
    const std::string typeName = PlayerPrefs::GetString(TypeKey(propertyName));
    if (typeName.empty()) return defaultValue;
    if (typeName == "Int") return LoadInt(propertyName);
    if (typeName == "Float") return LoadFloat(propertyName);
    if (typeName == "String") return LoadString(propertyName);
    if (typeName == "Boolean") return LoadBoolean(propertyName);
    if (typeName == "Char") {
        const std::string text = LoadString(propertyName);
        if (text.empty()) {
            engine::Log::Warning("GetValueOrDefault: " + std::string(propertyName) +
                                 " holds an empty Char; the default is used.");
            return defaultValue;
        }
        return text[0];
    }
    if (typeName == "DateTime") {
        DateTime parsed;
        const std::string text = LoadString(propertyName);
        if (!ParseDateTime(text, parsed)) {
            engine::Log::Warning("GetValueOrDefault: " + std::string(propertyName) +
                                 " holds the unreadable DateTime '" + text + "'; the default is used.");
            return defaultValue;
        }
        return parsed;
    }
    engine::Log::Error("GetValueOrDefault: typeName " + typeName + " is not suported.");
    return defaultValue;
}

void OptionsProviderBase::ReportTypeMismatch(std::string_view name, const OptionValue& stored,
                                             const OptionValue& wanted) {
    engine::Log::Warning("GetValueOrDefault: " + std::string(name) + " is stored as " + TypeName(stored) +
                         " but read as " + TypeName(wanted) + "; the default is used.");
}

// --- date-time text

std::string OptionsProviderBase::FormatDateTime(DateTime value) {
    const std::time_t t = std::chrono::system_clock::to_time_t(value);
    std::tm local{};
    localtime_r(&t, &local);
    // Hours 0 and 12 both show as 12, and 13 shows as 1, so 00:05:09 is written as "12:05:09 AM".
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buf[64];
    // tm counts months from 0 and years from 1900, hence the two additions.
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

bool OptionsProviderBase::ParseDateTime(std::string_view text, DateTime& out) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    char half[3] = {};
    const std::string s(text);
    // Seven fields must convert; %n is not counted among them. It records how far the scan got, so
    // text left over after AM or PM fails the length test. %2s plus its terminator just fits half.
    if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &month, &day, &year, &hour, &minute, &second, half,
                    &consumed) != 7 ||
        static_cast<std::size_t>(consumed) != s.size()) {
        return false;
    }
    const std::string h(half);
    if ((h != "AM" && h != "PM") || month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 ||
        minute < 0 || minute > 59 || second < 0 || second > 60 || year < 1) {
        return false;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Undoes the 12-hour form: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    local.tm_hour = (hour % 12) + (h == "PM" ? 12 : 0);
    local.tm_min = minute;
    local.tm_sec = second;
    // The text does not say whether daylight saving applies, so -1 has mktime work it out for that
    // date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime reports failure as -1. On this and the earlier failures out is left untouched.
    if (t == static_cast<std::time_t>(-1)) return false;
    out = std::chrono::system_clock::from_time_t(t);
    return true;
}

// --- the library's options

int OptionsProviderBase::LaunchCount() const {
    return Get<int>("LaunchCount", 0);
}
void OptionsProviderBase::SetLaunchCount(int value) {
    Save("LaunchCount", value);
}
bool OptionsProviderBase::MbRateWasShowed() const {
    return Get<bool>("MBRateWasShowed", false);
}
void OptionsProviderBase::SetMbRateWasShowed(bool value) {
    Save("MBRateWasShowed", value);
}

// Reads the value back even right after storing it, so the first call returns the same
// whole-second time as later ones.
DateTime OptionsProviderBase::FirstLaunch() {
    if (!ContainsPref("FirstLaunch")) SaveDateTime("FirstLaunch", std::chrono::system_clock::now());
    return LoadDateTime("FirstLaunch");
}

// An id with nothing stored reads as true; it turns false once ShowNotificationLater has saved
// false for it.
bool OptionsProviderBase::IsShowNotificationLater(std::string_view notificationId) const {
    return Get<bool>("NotificationLater" + std::string(notificationId), true);
}
void OptionsProviderBase::ShowNotificationLater(std::string_view notificationId, bool show) {
    Save("NotificationLater" + std::string(notificationId), show);
}
// False until MarkPromoAsShown has stored true for this name.
bool OptionsProviderBase::IsPromoShown(std::string_view name) const {
    return Get<bool>("Promotion" + std::string(name), false);
}
void OptionsProviderBase::MarkPromoAsShown(std::string_view name) {
    Save("Promotion" + std::string(name), true);
}

}  // namespace QuillfernLib::LocalStorage
