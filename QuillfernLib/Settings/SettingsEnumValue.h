#pragma once
// A value of an enumeration together with the names of all its values in declaration order, which is
// what a radio-button group needs to list them. Build one with Of:
//
//   SettingsEnumValue::Of(Quality::High, {"Low", "Medium", "High"})
//
// for an enumeration whose values run 0, 1, 2 ... in that order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QuillfernLib::Settings {

class SettingsEnumValue {
  public:
    template <class E>
    static SettingsEnumValue Of(E value, std::vector<std::string> names) {
        return SettingsEnumValue(std::make_shared<const std::vector<std::string>>(std::move(names)),
                                 static_cast<int>(value));
    }

    // The value at `index` of the same enumeration.
    SettingsEnumValue WithIndex(int index) const { return SettingsEnumValue(_names, index); }

    int Index() const { return _index; }
    int Count() const { return static_cast<int>(_names->size()); }
    // The value's name ("" for an index outside the enumeration).
    std::string Name() const { return _index >= 0 && _index < Count() ? (*_names)[_index] : std::string(); }
    // The enumeration value itself.
    template <class E>
    E As() const {
        return static_cast<E>(_index);
    }

    friend bool operator==(const SettingsEnumValue& a, const SettingsEnumValue& b) {
        return a._index == b._index && *a._names == *b._names;
    }

  private:
    SettingsEnumValue(std::shared_ptr<const std::vector<std::string>> names, int index)
        : _names(std::move(names)), _index(index) {}

    std::shared_ptr<const std::vector<std::string>> _names;
    int _index = 0;
};

}  // namespace QuillfernLib::Settings
