#pragma once
// One row of a settings panel, holding one value of type T. Writing Value reports it through OnChange
// (even when it does not change); InitValue shows an option's current value without reporting it.

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace QuillfernLib::Settings {

template <class T>
class SettingsControlBase : public engine::Component {
  public:
    using SettingsDelegate = std::function<void(T)>;

    SettingsDelegate OnChange;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        if (OnChange) OnChange(_value);
    }
    void InitValue(T value) { _value = std::move(value); }

  protected:
    T _value{};
};

}  // namespace QuillfernLib::Settings
